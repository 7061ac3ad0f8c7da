/*
 * Health is set in awake, regenerated and redrawn in update, and lowered by DamagePlayer, which
 * reloads the scene at zero.
 */
#include "shooting/player_health.h"

#include <sstream>

#include "platform/runtime.h"

namespace orrin {

PlayerHealth::PlayerHealth() { op("DamagePlayer", &PlayerHealth::DamagePlayer); }

std::string PlayerHealth::percent(float value) {
    // Stream output drops the trailing zeros that std::to_string would keep: 87, not 87.000000.
    std::ostringstream out;
    out << value << '%';
    return out.str();
}

void PlayerHealth::show() {
    if (Text* t = healthText.get()) t->text = percent(currentHealth);
}

void PlayerHealth::awake() {
    currentHealth = startingHealth;
    if (GameObject* o = runtime().find("HealthText")) healthText = o->getComponent<Text>();
    show();
}

void PlayerHealth::update() {
    timer += runtime().deltaTime();
    // The timer also runs at full health, so the first point after a hit can return at once.
    if (timer >= 1 && currentHealth < 100) {
        currentHealth += 1;
        timer = 0;
    }
    show();
}

void PlayerHealth::DamagePlayer(float damageTaken) {
    currentHealth -= damageTaken;
    if (currentHealth <= 0) runtime().reloadActiveScene();
}

}  // namespace orrin
