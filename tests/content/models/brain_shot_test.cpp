// The brain of every modelled animal can be shot: aimed at the top and front of the
// skull, a bullet meets the brain before the rest of the head.
#include <gtest/gtest.h>

#include <string>

#include "content/models/animal_species.h"
#include "content/models/animals.h"
#include "engine/physics/bullet_world.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin::content::models {
namespace {

class BrainShot : public ::testing::Test {
protected:
    Runtime rt;
    BulletWorld world;
    AnimalKit kit;
    GameObject& holder = rt.createTemplate("Templates");

    BrainShot() { rt.setPhysics(&world); }
};

// Level and slightly plunging shots from either side, across the height of the head at
// the brain: the heights at which the brain is struck first make at least an eighth of
// the heights at which the head is struck at all, and they are its top.
TEST_F(BrainShot, AnAimedShotAtTheTopOfTheSkullStrikesTheBrainFirst) {
    struct Shot {
        float side;     // -1 from the left, 1 from the right
        float plunge;   // downward slope of the shot
    };
    for (const std::string& species : modelledSpecies()) {
        GameObject& animal = rt.instantiate(kit.buildTemplate(rt, holder, species), {0, 0, 0}, Quat::identity());
        rt.frame(1.0 / 60);
        GameObject* head = animal.transform().find(species + "Body/Neck/Head");
        ASSERT_NE(head, nullptr) << species;
        const GameObject* brain = head->transform().find("Brain Prefeb");
        ASSERT_NE(brain, nullptr) << species;
        const auto* skull = head->getComponent<CapsuleCollider>();
        ASSERT_NE(skull, nullptr) << species;
        const float radius = skull->radius * head->transform().lossyScale().y;
        const Vec3 aimAt = brain->transform().position();
        const float centre = head->transform().position().y;
        for (const Shot shot : {Shot{-1, 0}, Shot{1, 0}, Shot{-1, 0.1f}, Shot{1, 0.1f}}) {
            SCOPED_TRACE(::testing::Message() << species << " from " << shot.side << ", plunge " << shot.plunge);
            const Vec3 direction = Vec3{-shot.side, -shot.plunge, 0}.normalized();
            int headRows = 0, brainRows = 0;
            float highestHead = -1e9f, lowestBrain = 1e9f;
            constexpr int kRows = 400;
            for (int k = 0; k <= kRows; ++k) {
                const float y = centre - 2 * radius + 4 * radius * static_cast<float>(k) / kRows;
                // The point aimed at, level with the brain's middle, and 50 units back along the shot.
                const Vec3 target{aimAt.x, y, aimAt.z};
                const auto hit = world.raycast(target - direction * 50, direction, 100);
                if (!hit || !hit->object) continue;
                const std::string& name = hit->object->name();
                if (name == "Brain Prefeb") {
                    ++brainRows;
                    ++headRows;
                    lowestBrain = std::min(lowestBrain, y);
                } else if (name == "Head") {
                    ++headRows;
                    highestHead = std::max(highestHead, y);
                }
            }
            ASSERT_GT(headRows, 0);
            EXPECT_GE(static_cast<float>(brainRows), 0.125f * static_cast<float>(headRows) * 0.95f)
                << brainRows << " of " << headRows << " rows strike the brain first";
            EXPECT_GT(lowestBrain, highestHead - 4 * radius / kRows * 2) << "the brain is the top of the head";
        }
        rt.destroy(animal);
        rt.frame(1.0 / 60);
    }
}

}  // namespace
}  // namespace orrin::content::models
