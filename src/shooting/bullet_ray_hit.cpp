/*
 * Probes ahead of a followed bullet in three stages, run from fixedUpdate. Each stage sets a flag
 * that opens the next, and those flags stay set, so a later physics step repeats the short and
 * impact probes but not the long one. The static follow::followChk is the master switch: a probe
 * that strikes something without a HitReceiver clears it, which stops the remaining stages. The
 * last stage pays the reward, records the zones and asks the TimeManager for slow motion.
 */
#include "shooting/bullet_ray_hit.h"

#include <algorithm>

#include "platform/bullet_time.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "shooting/bullet_detector.h"
#include "shooting/coins.h"
#include "shooting/follow.h"
#include "shooting/gun.h"
#include "shooting/time_manager.h"
#include "state/hunt_hud.h"
#include "state/scene_singleton.h"

namespace orrin {

namespace {
constexpr float kLongProbe = 2000, kShortProbe = 30, kImpactProbe = 1, kZoneProbe = 10;
constexpr float kImpactSlowMotion = 0.015f, kImpactSlowLength = 400;

bool hasReceiver(const RayHit& hit) { return hit.object && hit.object->getComponent<HitReceiver>(); }
}  // namespace

// The marker is the index of a child under the HUD's hit banner, and the text has to be kept in
// step with the coins by hand: "Head" lights child 1, shows $100 and pays 100.
const bulletRayHit::Reward bulletRayHit::kRewards[5] = {
    {"Head", 1, "$100", 100}, {"Brain", 2, "$200", 200}, {"Heart", 3, "$150", 150},
    {"Lungs", 4, "$150", 150}, {"Body", 0, "$50", 50},
};

const bulletRayHit::Reward* bulletRayHit::rewardFor(const std::string& tag) {
    for (const Reward& r : kRewards)
        if (tag == r.tag) return &r;
    return nullptr;
}

bulletRayHit& bulletRayHit::instance(Runtime& rt) { return SceneSingleton<bulletRayHit>::instance(rt); }

void bulletRayHit::start() {
    // Both flags are static and outlive the bullet that set them, so a new probe clears them as it
    // starts.
    Gun::camDetachChk = false;
    lung_s = false;
}

std::optional<RayHit> bulletRayHit::cast(float length) const {
    // No physics world gives the same empty result as a ray that strikes nothing, and the callers
    // treat both as "try again next step".
    PhysicsWorld* world = runtime().physics();
    if (!world) return std::nullopt;
    return world->raycast(transform().position(), transform().forward(), length);
}

void bulletRayHit::fixedUpdate() {
    if (!follow::followChk) return;
    if (!firstDetecte) {
        FirstDetected();
        // A stage can clear the flag itself, so it is read again before the next probe. When
        // nothing clears it, all three stages can run within one physics step.
        if (!follow::followChk) return;
    }
    if (firstDetecte) {
        RunningDetected();
        if (!follow::followChk) return;
    }
    if (runningDetect) HittingDetect();
}

void bulletRayHit::FirstDetected() {
    const auto hit = cast(kLongProbe);
    if (!hit) return;
    // Striking nothing leaves the follow on; striking an object without a receiver ends it.
    if (hasReceiver(*hit)) firstDetecte = true;
    else follow::followChk = false;
}

void bulletRayHit::RunningDetected() {
    const auto hit = cast(kShortProbe);
    if (!hit) return;
    if (hasReceiver(*hit)) {
        runningDetect = true;
    } else {
        // Unlike the long probe, a blocked short probe also raises camDetachChk on the rifle.
        Gun::camDetachChk = true;
        follow::followChk = false;
    }
}

void bulletRayHit::payReward(const std::string& zone) {
    const Reward* reward = rewardFor(zone);
    // A tag outside the table returns before Bullet_hitted is set, so a later step of the same
    // shot can still pay. Once a reward is paid, the static flag blocks further ones.
    if (Bullet_hitted || !reward) return;
    Runtime& rt = runtime();
    HuntHud& hud = HuntHud::instance(rt);
    setActive(hud.hitText, true);
    setActive(hud.ScoreText, true);
    if (GameObject* banner = hud.hitText.get()) {
        if (Text* t = banner->getComponent<Text>()) t->text.clear();
        if (GameObject* marker = banner->transform().child(reward->marker)) marker->setActive(true);
    }
    if (GameObject* score = hud.ScoreText.get())
        if (Text* t = score->getComponent<Text>()) t->text = reward->text;
    addCoins(rt, reward->coins);
    hud.startRoutine(HuntHud::kBannerOffRoutine);
    Bullet_hitted = true;
}

void bulletRayHit::HittingDetect() {
    PhysicsWorld* world = runtime().physics();
    if (!world) return;
    const Vec3 from = transform().position(), ahead = transform().forward();
    // The one-unit ray is just a gate: the zone is taken from the longer query, and an empty
    // result there is caught by the end() test.
    if (world->raycast(from, ahead, kImpactProbe)) {
        // The zone is the collider struck: the nearest of all hits, whatever order
        // the query hands them back in.
        const std::vector<RayHit> all = world->raycastAll(from, ahead, kLongProbe);
        const auto nearest = std::min_element(all.begin(), all.end(),
                                              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
        if (nearest != all.end() && nearest->object) payReward(nearest->object->tag());
    }
    const auto hit = cast(kZoneProbe);
    if (!hit) return;
    if (!hasReceiver(*hit)) {
        Gun::camDetachChk = true;
        follow::followChk = false;
        return;
    }
    const GameObject& zone = *hit->object;
    // Names and tags are tested independently, so one collider can set two flags: an object named
    // "Heart" and tagged "Body" sets both Heart_s and Body_s. This happens before the kill-camera
    // test below, so zones are recorded for bullets it does not ride too.
    if (zone.name() == "LungAnim") lung_s = true;
    if (zone.name() == "Heart") Heart_s = true;
    if (zone.name() == "Brain Prefeb") brain_s = true;
    if (zone.compareTag("Head")) Head_s = true;
    if (zone.compareTag("Body")) Body_s = true;
    // The impact's slow motion is the kill camera's: a bullet it does not ride strikes
    // at the player's own pace.
    const Gun* gun = Gun::live(runtime(), gameObject().scene());
    if (!gun || !gun->followsBullet(&gameObject())) return;
    if (bulletDetector* detector = bulletDetector::instance.get())
        if (TimeManager* tm = detector->time.get()) tm->DoSlowotion(kImpactSlowMotion, kImpactSlowLength);
}

}  // namespace orrin
