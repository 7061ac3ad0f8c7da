/*
 * Checks a table of level numbers against the band and the challenge organ that bandOf and organOf
 * give for them.
 */
#include "state/level_numbering.h"

#include <gtest/gtest.h>

namespace orrin::levels {
namespace {

TEST(LevelNumberingTest, BandsAndChallengeOrgansByLevel) {
    struct Case {
        int level;
        Band band;
        Organ organ;
    };
    // Rows sit mostly on the edges: bands change every 15 levels and organs every 5 within a band,
    // so 52, which is 7 into its band, gives Lungs. Just outside the range, 60 and -1 give None.
    const Case cases[] = {
        {0, Band::SingleSpecies, Organ::Heart},  {4, Band::SingleSpecies, Organ::Heart},
        {5, Band::SingleSpecies, Organ::Lungs},  {14, Band::SingleSpecies, Organ::Brain},
        {15, Band::Mixed, Organ::Heart},         {29, Band::Mixed, Organ::Brain},
        {30, Band::HeadShot, Organ::Heart},      {44, Band::HeadShot, Organ::Brain},
        {45, Band::BodyShot, Organ::Heart},      {52, Band::BodyShot, Organ::Lungs},
        {59, Band::BodyShot, Organ::Brain},      {60, Band::None, Organ::None},
        {-1, Band::None, Organ::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandOf(c.level), c.band) << "level " << c.level;
        EXPECT_EQ(organOf(c.level), c.organ) << "level " << c.level;
    }
}

}  // namespace
}  // namespace orrin::levels
