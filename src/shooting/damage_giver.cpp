/*
 * Turns a trigger contact with the player into damage and a brief flash of the HUD's damage image.
 */
#include "shooting/damage_giver.h"

#include "platform/runtime.h"
#include "shooting/damage_character.h"
#include "state/hunt_hud.h"

namespace orrin {

damageGiver::damageGiver() { op("HideDamageImage", &damageGiver::hideDamageImage); }

void damageGiver::start() {
    // Without a tagged controller carrying a HuntHud, DamageImage keeps the value it already had.
    if (GameObject* controller = runtime().findWithTag("GameController"))
        if (auto* hud = controller->getComponent<HuntHud>()) DamageImage = hud->BloodImage;
}

void damageGiver::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.compareTag("Player")) return;
    setActive(DamageImage, true);
    invoke("HideDamageImage", 1);
    // The tag is checked on the collider's own object, but the health component may sit on a
    // parent of it.
    if (auto* health = o.getComponentInParent<DamageCharacter>()) health->ApplyDamage(kDamage);
}

void damageGiver::hideDamageImage() { setActive(DamageImage, false); }

void damageGiver::onDestroy() { runtime().log().write("Script was destroyed"); }

}  // namespace orrin
