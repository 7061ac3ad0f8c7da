/*
 * Collects the shooting state into one flat JSON object: first the static hit and follow flags,
 * then the live rifle's fields, then what lies under the crosshair, the player's health and the
 * level's result. Each source may be missing from the scene, and each is tested before it is read.
 * Without a rifle only "gunState" (null) and "crosshair" ("none") stand for it, and its other keys
 * are left out, so a reader must allow for absent keys as well as nulls.
 */
#include "app/shooting_view.h"

#include "app/value_format.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "platform/bullet_time.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/cam_ray.h"
#include "shooting/damage_character.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "state/scene_singleton.h"

namespace orrin::app {

namespace {
const char* colourName(const Color& c) {
    if (c == Color::green()) return "green";
    if (c == Color::red()) return "red";
    return "other";
}
}  // namespace

nlohmann::json dumpShooting(Runtime& rt) {
    nlohmann::json out;
    out["Head_s"] = bulletRayHit::Head_s;
    out["Body_s"] = bulletRayHit::Body_s;
    out["brain_s"] = bulletRayHit::brain_s;
    out["Heart_s"] = bulletRayHit::Heart_s;
    out["lung_s"] = bulletRayHit::lung_s;
    out["Bullet_hitted"] = bulletRayHit::Bullet_hitted;
    out["followChk"] = follow::followChk;
    out["camDetachChk"] = Gun::camDetachChk;
    // Only what lives in the scene: the dump never makes a stand-in component.
    if (const Gun* gun = Gun::live(rt)) {
        out["gunState"] = gun->gunState;
        out["Clip"] = gun->Clip;
        out["AmmoIn"] = gun->AmmoIn;
        out["IndexZoom"] = gun->IndexZoom;
        out["Zooming"] = gun->Zooming;
        out["bulletInFlight"] = gun->bulletInFlight();
        // "bullet" appears only while the object exists and is in flight; "bulletAge" also needs a
        // BulletFlight on it.
        if (const GameObject* b = gun->bullet.get(); b && gun->bulletInFlight()) {
            const Vec3 p = b->transform().position();
            out["bullet"] = {floatJson(p.x), floatJson(p.y), floatJson(p.z)};
            if (const auto* flight = b->getComponent<BulletFlight>()) out["bulletAge"] = floatJson(flight->age());
        }
        // "none" means there is no crosshair image, "other" that its colour is neither green nor
        // red.
        out["crosshair"] = gun->simpleAim ? colourName(gun->simpleAim->color) : "none";
        // Which camera shows the hunt: the player's own, or the kill camera's.
        const bool following = gun->followCam && gun->followCam->enabled();
        // The follow camera is asked first: if both cameras are enabled the view is "follow", and
        // if neither is, "none".
        out["view"] = following ? "follow" : gun->NormalCamera && gun->NormalCamera->enabled() ? "player" : "none";
    } else {
        out["gunState"] = nullptr;
        out["crosshair"] = "none";
    }
    const camRAy* probe = rt.findObjectOfType<camRAy>();
    const HitReceiver* under = probe ? probe->bullet.get() : nullptr;
    // Null covers a missing probe, an empty hit and a receiver without an object; hasObject must
    // be asked before gameObject.
    out["underCrosshair"] = under && under->hasObject() ? nlohmann::json(under->gameObject().path()) : nlohmann::json(nullptr);
    const GameObject* player = rt.findWithTag("Player");
    const DamageCharacter* health = player ? player->getComponent<DamageCharacter>() : nullptr;
    // Null means no player was found or it carries no DamageCharacter, which differs from a health
    // of 0.
    out["health"] = health ? floatJson(health->currentHealth) : nlohmann::json(nullptr);
    const auto* hud = rt.findObjectOfType<Orrin_GamePlay_UI_Handler>();
    out["result"] = hud ? Orrin_GamePlay_UI_Handler::resultName(hud->result()) : "none";
    return out;
}

}  // namespace orrin::app
