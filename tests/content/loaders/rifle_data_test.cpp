#include "content/loaders/rifle_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

TEST(RifleData, TheShippedFileIsTheBuiltInCopy) {
    Log log;
    const std::vector<RifleInfo> shipped = loadRifles(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "rifles.json", &log);
    const std::vector<RifleInfo>& builtIn = builtInRifles();
    ASSERT_EQ(shipped.size(), 10u);
    for (std::size_t k = 0; k < shipped.size(); ++k) {
        EXPECT_EQ(shipped[k].zoom, builtIn[k].zoom) << k;
        EXPECT_EQ(shipped[k].reticles, builtIn[k].reticles) << k;
        EXPECT_EQ(shipped[k].damage, builtIn[k].damage) << k;
    }
    EXPECT_TRUE(log.recent().empty());
}

TEST(RifleData, ABadEntryComesFromTheBuiltInCopyAndIsLogged) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case kCases[] = {
        {R"({"rifles": [{"rifle": 3, "zoom": [], "reticles": ["a", "b", "c"]}]})", "rifle 3 has \"zoom\""},
        {R"({"rifles": [{"rifle": 3, "zoom": [20, 120], "reticles": ["a", "b", "c"]}]})", "rifle 3 has a field of view"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a"]}]})", "rifle 3 has \"reticles\""},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a", "b", "c"], "damage": -4}]})", "rifle 3 has \"damage\""},
        {R"({"rifles": [{"rifle": 12}]})", "without a rifle number"},
        {R"({"rifles": 5})", "rifle data unusable"},
        {"not json", "rifle data unusable"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Log log;
        const std::vector<RifleInfo> rifles = parseRifles(c.text, &log);
        ASSERT_EQ(rifles.size(), 10u);
        EXPECT_EQ(rifles[3].zoom, builtInRifles()[3].zoom);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // A sound entry is taken, the others stay as built in.
    const std::vector<RifleInfo> one =
        parseRifles(R"({"rifles": [{"rifle": 2, "zoom": [25, 5], "reticles": ["x", "y", "z"], "damage": 90}]})", nullptr);
    EXPECT_EQ(one[2].zoom, (std::vector<float>{25, 5}));
    EXPECT_EQ(one[2].damage, 90);
    EXPECT_EQ(one[5].zoom, builtInRifles()[5].zoom);
}

TEST(RifleData, AMissingFilePlaysTheBuiltInCopy) {
    Log log;
    const std::vector<RifleInfo> rifles = loadRifles("/nonexistent/rifles.json", &log);
    EXPECT_EQ(rifles.size(), 10u);
    EXPECT_TRUE(log.contains("rifle data missing"));
}

}  // namespace
}  // namespace orrin
