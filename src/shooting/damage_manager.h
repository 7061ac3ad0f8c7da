#pragma once
// An animal's health, on its root object. The first hit that takes it to 0 or below
// counts the kill once: the kill counter of the level rises by one, 200 coins are
// paid, the HUD tests the level's outcome, the score overlay scores it, and the
// animal is swapped for a dead body in the same pose.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

class DamageManager : public Component {
public:
    static constexpr int kKillReward = 200;

    std::vector<Ref<GameObject>> deadbody;  // dead-body templates by suffix
    int hp = 100;
    int Score = 10;
    float distancedamage = 0;
    bool isDead = false;

    // The last DamageManager created.
    static inline Ref<DamageManager> inst;
    // Animals killed in the current level.
    static inline int KilledAnimal = 0;

    void awake() override;
    void update() override;

    void ApplyDamage(int damage, Vec3 velosity, float distance, int suffix);
    void ApplyDamage(int damage, Vec3 velosity, float distance);
    void Dead(int suffix);
    void AfterDead(int suffix);
};

// Copies `from`'s pose onto `to`: the root's world pose, then every child of `to`
// that has a child of the same name in `from`, recursively.
void copyPose(const GameObject& from, GameObject& to);

}  // namespace orrin
