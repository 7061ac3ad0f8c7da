#pragma once
// The shooting rig of the gameplay scene (content/shooting_rig) on a flat ground with
// a real physics world: the player's view at the origin looking along +z, the HUD, and
// animals of the shipped models placed where a test wants them.
#include <memory>
#include <string>

#include "content/models/animals.h"
#include "content/scenes/shooting_rig.h"
#include "engine/physics/bullet_world.h"
#include "platform/fps_controller.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "shooting/shooting_fixture.h"
#include "shooting/time_manager.h"

namespace orrin::testing {

class RifleFixture : public ShootingFixture {
protected:
    BulletWorld world;  // after the runtime: it goes first
    // One kit per scene build: the dead bodies it makes belong to that scene.
    std::unique_ptr<content::models::AnimalKit> kit;
    GameObject* animalTemplate = nullptr;
    Gun* gun = nullptr;
    FPSController* controller = nullptr;
    Camera* view = nullptr;

    RifleFixture() { rt.setPhysics(&world); }

    // The rig with the player standing on a flat ground (its top at y = 0, the eye at
    // 1.7), and `more` for the test's own objects.
    void loadRig(int quota, std::function<void(Runtime&)> more = {}) {
        kit = std::make_unique<content::models::AnimalKit>();
        loadScene(quota, [this, more](Runtime& r) {
            GameObject& ground = r.createObject("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>().size = {4000, 1, 4000};
            GameObject& player = r.createObject("Player");
            GameObject& eye = r.createObject("FPSCamera", &player);
            eye.transform().localPosition = {0, 1.7f, 0};
            view = &eye.addComponent<Camera>();
            r.createObject("AnimalCamera", &eye).addComponent<Camera>().setEnabled(false);
            GameObject& canvas = r.createObject("UICanvas", &hud->gameObject());
            content::buildShootingRig(r, {player, eye, canvas, *hud});
            GameObject& templates = r.createTemplate("Templates");
            animalTemplate = &kit->buildTemplate(r, templates, "Deer");
            if (more) more(r);
        });
        gun = Gun::live(rt);
        controller = rt.findObjectOfType<FPSController>();
        step();
    }

    // A deer standing side on at `distance` ahead of the view.
    GameObject& deer(float distance, float side = 0) {
        return rt.instantiate(*animalTemplate, {side, 0, distance}, Quat::euler({0, 90, 0}));
    }

    // Every slow-motion permission in place: the next shot at a green crosshair is followed.
    void allowKillCamera() { prefs.setInt("SlowMo", 1); }

    void aimAt(Vec3 point) {
        const Vec3 eye = view->transform().position();
        const Vec3 to = point - eye;
        controller->LookAt(std::atan2(to.x, to.z) * mathf::kRad2Deg,
                           std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * mathf::kRad2Deg);
    }
    // The world centre of a zone's collider.
    static Vec3 zoneCentre(GameObject& zone) {
        const Collider* c = zone.getComponent<Collider>();
        return zone.transform().transformPoint(c ? c->center : Vec3{});
    }
    GameObject& part(GameObject& animal, const std::string& path) { return *animal.transform().find(path); }
};

}  // namespace orrin::testing
