#pragma once
// A regenerating health percentage on the HUD: one point back per second of game
// time while below 100; at zero the level starts again.
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class PlayerHealth : public Component {
public:
    float startingHealth = 100;
    float currentHealth = 100;
    Ref<Text> healthText;
    float timer = 0;

    PlayerHealth();
    void awake() override;
    void update() override;
    void DamagePlayer(float damageTaken);

    // "87%", "99.5%".
    static std::string percent(float value);

private:
    void show();
};

}  // namespace orrin
