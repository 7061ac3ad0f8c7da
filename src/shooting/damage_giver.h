#pragma once
// An animal's attack trigger: each contact with the player shows the HUD's red
// damage overlay for a second and takes 10 from the player's health.
#include "platform/component.h"
#include "platform/physics.h"

namespace orrin {

class damageGiver : public Component {
public:
    static constexpr float kDamage = 10;
    Ref<GameObject> DamageImage;

    damageGiver();
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onDestroy() override;

private:
    void hideDamageImage();
};

}  // namespace orrin
