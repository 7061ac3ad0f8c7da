// Animals on the three shipped grounds: how freely they roam, and biting on a slope.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "animals/aggressive_models.h"
#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "content/scenes/gameplay_scene.h"
#include "gameplay_rig.h"
#include "content/models/terrain.h"
#include "engine/navigation/recast_builder.h"
#include "engine/physics/bullet_world.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/placement.h"
#include "platform/ui.h"
#include "shooting/damage_character.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"

namespace orrin {
namespace {

using C = Orrin_Game_Controller;
namespace m = content::models;

struct GroundCase {
    bool* flag;
    m::Ground ground;
    const char* name;
};

void PrintTo(const GroundCase& g, std::ostream* out) { *out << g.name; }

// The real gameplay scene of one ground, with physics and navigation.
class GroundAnimalsTest : public ::testing::TestWithParam<GroundCase>, protected testing::GamePlayRig {
protected:
    // Level `level` of the ground, its briefing accepted.
    void startLevel(int level) {
        GlobalScripts::CurrLevelIndex = level;
        *GetParam().flag = true;
        C::easy = true;
        rt.loadSceneNow("Orrin_Game_Play");
        step(1);
        ASSERT_TRUE(rt.find("OkButton")->getComponent<Button>()->click());
        step(2);
    }
    void step(int frames, double seconds = 1.0 / 60) {
        for (int k = 0; k < frames; ++k) rt.frame(seconds);
    }
    const NavMesh& mesh() { return *NavMeshSurface::find(rt)->mesh; }
    const HeightfieldCollider& terrain() { return *activeTerrain(rt); }
};

// Every roaming animal of a level, and copies of one at walkable points all over the
// hunting area, roam for two minutes: nearly every decision finds somewhere
// to go (the level's own few animals stood still most of the time in the snow, and
// often in the desert, when destinations were drawn over the whole plane and taken only
// with a straight walkable way), and the herd gets about.
TEST_P(GroundAnimalsTest, NearlyEveryDecisionFindsADestinationAndTheAnimalsGetAbout) {
    startLevel(14);
    const std::vector<Enemy*> own = rt.findObjectsOfType<Enemy>();
    ASSERT_FALSE(own.empty());
    const m::GroundLayout layout = m::groundLayout(GetParam().ground);
    rt.random().setSeed(17);
    for (int placed = 0, tries = 0; placed < 30 && tries < 10000; ++tries) {
        const float angle = rt.random().range(0.0f, 6.2832f), r = layout.huntRadius * std::sqrt(rt.random().value());
        Vec3 p{layout.valley.x + r * std::sin(angle), 0, layout.valley.y + r * std::cos(angle)};
        if (!mesh().isWalkable(p)) continue;
        p.y = terrain().sampleHeight(p);
        rt.instantiate(own.front()->gameObject(), p, Quat::identity());
        ++placed;
    }
    step(1);
    const std::vector<Enemy*> herd = rt.findObjectsOfType<Enemy>();
    ASSERT_GE(herd.size(), own.size() + 30);
    std::vector<Vec3> from;
    for (Enemy* e : herd) from.push_back(e->transform().position());
    step(120 * 20, 1.0 / 20);
    int decisions = 0, found = 0, ownDecisions = 0, ownFound = 0, wandered = 0;
    for (std::size_t k = 0; k < herd.size(); ++k) {
        const Enemy& e = *herd[k];
        decisions += e.decisions;
        found += e.destinationsFound;
        if (k < own.size()) ownDecisions += e.decisions, ownFound += e.destinationsFound;
        const Vec3 at = e.transform().position();
        wandered += std::hypot(at.x - from[k].x, at.z - from[k].z) > 15;
    }
    const double share = static_cast<double>(found) / decisions;
    std::printf("[ %s ] %d of %d decisions found a destination (%.1f %%); the level's own animals %d of %d; "
                "%d of %zu animals over 15 units from where they started\n",
                GetParam().name, found, decisions, 100 * share, ownFound, ownDecisions, wandered, herd.size());
    EXPECT_GE(share, 0.9);
    EXPECT_GE(static_cast<double>(ownFound) / ownDecisions, 0.9);
    EXPECT_GE(wandered * 4, static_cast<int>(herd.size()) * 3) << "three in four get somewhere";
}

// A walkable point of the hunting area on a slope of 20 to 40 degrees (the nearest to
// 30) with walkable ground for `reach` units up and down it, and the way uphill.
struct Slope {
    Vec3 at;
    Vec3 uphill;
    float degrees = 0;
};
std::optional<Slope> findSlope(const NavMesh& mesh, const HeightfieldCollider& ground, const m::GroundLayout& layout, float reach) {
    std::optional<Slope> best;
    for (float dx = -layout.huntRadius; dx <= layout.huntRadius; dx += 3)
        for (float dz = -layout.huntRadius; dz <= layout.huntRadius; dz += 3) {
            Vec3 p{layout.valley.x + dx, 0, layout.valley.y + dz};
            const auto h = [&](float x, float z) { return ground.sampleHeight({p.x + x, 0, p.z + z}); };
            const Vec3 rise{h(0.5f, 0) - h(-0.5f, 0), 0, h(0, 0.5f) - h(0, -0.5f)};
            const float degrees = std::atan(rise.length()) * mathf::kRad2Deg;
            if (degrees < 20 || degrees > 40 || (best && std::abs(best->degrees - 30) <= std::abs(degrees - 30))) continue;
            const Vec3 up = rise.normalized();
            bool clear = true;
            for (float d = -reach; d <= reach && clear; d += 1) clear = mesh.isWalkable(p + up * d);
            if (!clear) continue;
            p.y = h(0, 0);
            best = Slope{p, up, degrees};
        }
    return best;
}

// An aggressive animal that has come up to the player on a slope bites: it stops by the
// flat distance to the player, which on a slope is shorter than the straight one.
TEST_P(GroundAnimalsTest, AnAggressiveAnimalBitesThePlayerUpAndDownASlope) {
    startLevel(3);
    const std::optional<Slope> slope = findSlope(mesh(), terrain(), m::groundLayout(GetParam().ground), 10);
    ASSERT_TRUE(slope) << "no slope of 20 to 40 degrees on walkable ground";
    GameObject* player = rt.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    DamageCharacter& health = *player->getComponent<DamageCharacter>();
    const AggressiveModels& models = *rt.findObjectOfType<AggressiveModels>();
    struct Case {
        const char* species;
        float along;  // units uphill of the player (negative: below it)
    };
    for (Case c : {Case{"Wolf", 8}, Case{"Wolf", -8}, Case{"Elephant", 9}, Case{"Elephant", -9}}) {
        SCOPED_TRACE(::testing::Message() << c.species << " " << c.along << " on " << slope->degrees << " degrees");
        player->transform().setPosition(slope->at);
        health.currentHealth = health.TotalHealth;
        Vec3 from = slope->at + slope->uphill * c.along;
        from.y = terrain().sampleHeight(from);
        GameObject& animal = rt.instantiate(*models.find(c.species), from, Quat::lookRotation(slope->uphill * -c.along));
        const PrisonDogcontroller& dog = *animal.getComponent<PrisonDogcontroller>();
        for (int k = 0; k < 8 * 60 && dog.attacks < 2; ++k) step(1);
        EXPECT_GE(dog.attacks, 2);
        EXPECT_LT(health.currentHealth, health.TotalHealth) << "a bite reached the player";
        rt.destroy(animal);
        step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundAnimalsTest,
                         ::testing::Values(GroundCase{&C::Forest, m::Ground::Forest, "Forest"},
                                           GroundCase{&C::Snow, m::Ground::Snow, "Snow"},
                                           GroundCase{&C::Desert, m::Ground::Desert, "Desert"}),
                         [](const ::testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orrin
