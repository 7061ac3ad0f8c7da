#pragma once
// A gameplay scene for the shooting tests: the HUD on the object tagged
// "GameController" with a quota per level and its panels, and helpers that make an
// animal with hit zones and a bullet to strike them.
#include <string>

#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/gameplay_fixture.h"
#include "platform/bullet_time.h"
#include "shooting/damage_manager.h"
#include "shooting/hit_zones.h"

namespace orrin::testing {

class ShootingFixture : public GameplayFixture {
protected:
    Orrin_GamePlay_UI_Handler* hud = nullptr;

    // The HUD with `quota` kills for every level; the caller adds the rest in `more`.
    void loadScene(int quota, std::function<void(Runtime&)> more = {}) {
        load([this, quota, more](Runtime& r) {
            GameObject& root = r.createObject("GamePlayUI");
            root.setTag("GameController");
            hud = &root.addComponent<Orrin_GamePlay_UI_Handler>();
            hud->kills.assign(60, quota);
            using H = Orrin_GamePlay_UI_Handler;
            for (auto [name, field] : {std::pair{"successPanel", &H::successPanel}, {"failedPanel", &H::failedPanel},
                                       {"pausedPanel", &H::pausedPanel}, {"BloodImage", &H::BloodImage}}) {
                GameObject& o = r.createObject(name, &root);
                o.setActive(false);
                hud->*field = o;
            }
            GameObject& banner = r.createObject("hitText", &root);
            banner.addComponent<Text>();
            for (int k = 0; k < 5; ++k) r.createObject("marker" + std::to_string(k), &banner).setActive(false);
            banner.setActive(false);
            hud->hitText = banner;
            GameObject& score = r.createObject("ScoreText", &root);
            score.addComponent<Text>();
            score.setActive(false);
            hud->ScoreText = score;
            if (more) more(r);
        });
        rt.setTimeScale(1);
    }

    // An animal root with health, a dead body per variant, and one zone of each kind.
    DamageManager& animal(const std::string& name = "Deer", int variants = 3) {
        GameObject& root = rt.createObject(name);
        DamageManager& dm = root.addComponent<DamageManager>();
        GameObject& bodies = rt.createTemplate("Bodies" + name);
        for (int k = 0; k < variants; ++k) dm.deadbody.emplace_back(&rt.createTemplate(name + "Dead" + std::to_string(k), &bodies));
        zone<Hit_Body>(root, "Body", "Body");
        zone<Hit_Head>(root, "Head", "Head");
        zone<Hit_Brain>(root, "Brain Prefeb", "Brain");
        zone<Hit_Heart>(root, "Heart", "Heart");
        zone<Hit_Lungs>(root, "LungAnim", "Lungs");
        return dm;
    }

    template <class Z>
    Z& zone(GameObject& root, const std::string& name, const std::string& tag) {
        GameObject& o = rt.createObject(name, &root);
        o.setTag(tag);
        Z& z = o.addComponent<Z>();
        z.root = root;
        return z;
    }

    // A switched-off bullet with the given damage, fired from the origin.
    BulletFlight& bullet(int damage = 40) {
        BulletFlight& b = rt.createObject("Bullet").addComponent<BulletFlight>();
        b.damage = damage;
        return b;
    }

    // Strikes the named zone of `dm`'s animal as the bullet kit does.
    void strike(DamageManager& dm, const std::string& zoneName, BulletFlight& b) {
        GameObject* z = dm.gameObject().transform().find(zoneName);
        RayHit hit;
        hit.object = z;
        hit.point = {0, 0, 50};
        z->getComponent<HitReceiver>()->OnHit(hit, b);
    }

    int coins() { return prefs.getInt("Coins"); }
};

}  // namespace orrin::testing
