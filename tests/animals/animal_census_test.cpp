/*
 * Checks the list that livingAnimals draws up from a scene: one scene mixes animals in different
 * states with objects that must be left out, and the result is compared with a table of name,
 * species, behaviour and health. The entries are keyed by object name, so the names in the scene
 * have to be unique. The size check and the lookups together catch both a missing and a surplus
 * animal.
 */
#include "animals/animal_census.h"

#include <gtest/gtest.h>

#include <map>

#include "animals/animal_fixture.h"
#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "animals/tutorial_animal.h"
#include "shooting/damage_manager.h"

namespace orrin {
namespace {

class AnimalCensusTest : public testing::AnimalFixture {};

// Every living animal is listed, whatever it does: roaming, standing still (a mission's
// standing elephants carry only their health), chasing; the briefing's showcase animal
// and objects that are no animal are not.
TEST_F(AnimalCensusTest, ListsEveryLivingAnimalWithWhatItDoes) {
    load([&](Runtime& r) {
        ground(r);
        GameObject& deer = animal(r, "Deer", {10, 0, 0});
        deer.addComponent<Enemy>();
        deer.addComponent<DamageManager>();
        r.createObject("Elephant").addComponent<DamageManager>().hp = 60;
        GameObject& wolf = r.createObject("WolfAggressive");
        wolf.addComponent<NavMeshAgent>().setEnabled(false);
        wolf.addComponent<PrisonDogcontroller>();
        wolf.addComponent<DamageManager>();
        // Death is read from the flag, not from the health: this boar keeps its 100 and is still
        // listed, as dead.
        r.createObject("Boar").addComponent<DamageManager>().isDead = true;
        GameObject& hidden = r.createObject("Lion");
        hidden.addComponent<DamageManager>();
        // An inactive object stays out of the list even though it carries health.
        hidden.setActive(false);
        r.createObject("Rock").addComponent<BoxCollider>();
        GameObject& showcase = r.createObject("Showcase3");
        showcase.addComponent<DamageManager>();
        // The showcase carries health just like the elephant; the difference is that a
        // TutorialAnimal holds it in Animals.
        r.createObject("TutorialAnimal").addComponent<TutorialAnimal>().Animals.emplace_back(&showcase);
    });
    std::map<std::string, AnimalStatus> listed;
    for (const AnimalStatus& a : livingAnimals(rt)) listed.emplace(a.name, a);
    struct Row {
        const char* name;
        const char* species;
        const char* behaviour;
        float health;
    };
    const Row rows[] = {{"Deer", "Deer", "roaming", 100},
                        {"Elephant", "Elephant", "standing", 60},
                        {"WolfAggressive", "Wolf", "roaming", 100},  // no player about: it stands
                        {"Boar", "Boar", "dead", 100}};
    EXPECT_EQ(listed.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = listed.find(row.name);
        // This has to be fatal, as does the check on the optional health: both are dereferenced
        // right after.
        ASSERT_NE(it, listed.end());
        EXPECT_EQ(it->second.species, row.species);
        EXPECT_EQ(it->second.behaviour, row.behaviour);
        ASSERT_TRUE(it->second.health);
        EXPECT_FLOAT_EQ(*it->second.health, row.health);
    }
    EXPECT_EQ(listed.count("Showcase3"), 0u) << "the briefing's picture";
}

}  // namespace
}  // namespace orrin
