#include "app/hunter_sight.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "app/aim_geometry.h"
#include "platform/bullet_time.h"
#include "platform/physics.h"
#include "shooting/cam_ray.h"
#include "shooting/damage_manager.h"
#include "shooting/gun.h"

namespace orrin::app {

namespace {

using levels::Zone;

// The bullet leaves 0.01 s after the press, or after the kill camera's short lead-in
// (0.0456 s of game time) when it follows the last kill.
constexpr float kBulletStart = 0.01f, kKillCameraStart = 0.046f;
// Extra cost, in units of range, of a zone that is not the hunter's first choice.
constexpr float kBodyPenalty = 40, kRunnerPenalty = 60;
constexpr float kHeadRange = 200;
// Frames a picked zone may stay hidden (behind a trunk, a turning head) before the
// hunter looks for another.
constexpr int kPatienceFrames = 45;
// Frames the animal is watched before a shot, so its movement is known.
constexpr int kWatchFrames = 4;

constexpr std::array<std::string_view, 5> kZoneTags{"Head", "Body", "Brain", "Heart", "Lungs"};

std::string_view tagOf(Zone z) {
    switch (z) {
        case Zone::Head: return "Head";
        case Zone::Body: return "Body";
        case Zone::Heart: return "Heart";
        case Zone::Lungs: return "Lungs";
        case Zone::Brain: return "Brain";
        case Zone::Any: break;
    }
    return {};
}

bool isZoneTag(const GameObject& o) {
    for (std::string_view t : kZoneTags)
        if (o.compareTag(std::string(t))) return true;
    return false;
}

GameObject* rootOf(GameObject& zone) {
    if (const HitReceiver* r = zone.getComponent<HitReceiver>()) return &r->targetRoot();
    return nullptr;
}

bool alive(const GameObject* root) {
    if (!root || root->isDestroyed() || !root->activeInHierarchy()) return false;
    const DamageManager* health = root->getComponent<DamageManager>();
    return health && !health->isDead && health->hp > 0;
}

float bulletSpeed(Runtime& rt) {
    if (Gun* gun = Gun::live(rt))
        for (const Ref<GameObject>& b : gun->Bullets)
            if (const GameObject* t = b.get())
                if (const BulletFlight* f = t->getComponent<BulletFlight>(); f && f->speed > 0) return f->speed;
    return BulletFlight{}.speed;
}

// The eye the bullet leaves from and the way the view points now (sway included).
bool eyeOf(Runtime& rt, Vec3& eye, Vec3& forward) {
    Gun* gun = Gun::live(rt);
    const Camera* view = gun ? gun->NormalCamera.get() : nullptr;
    if (!view) return false;
    eye = view->transform().position();
    forward = view->transform().forward();
    return true;
}

bool aggressive(const GameObject& root) { return root.getComponent<PrisonDogcontroller>() != nullptr; }

}  // namespace

void Sight::drop() {
    zone_.reset();
    root_.reset();
    emergency_ = false;
    seenFrames_ = lostFrames_ = 0;
    velocity_ = {};
}

std::string Sight::aimedTag() const {
    const GameObject* z = zone_.get();
    return z ? z->tag() : std::string();
}

bool Sight::accepts(const GameObject* struck, bool crosshair) const {
    if (!struck || !root_) return false;
    GameObject* s = const_cast<GameObject*>(struck);
    if (rootOf(*s) != root_.get() || !isZoneTag(*s)) return false;
    std::string_view wanted = tagOf(rule_);
    // The aim probe turns green over the head and the body only, never over the organs
    // inside them: for an organ the crosshair's green is over the part that holds it,
    // and the bullet's own path must meet the organ first.
    if (crosshair && (rule_ == Zone::Brain)) wanted = "Head";
    if (crosshair && (rule_ == Zone::Heart || rule_ == Zone::Lungs)) wanted = "Body";
    if (!wanted.empty()) return struck->compareTag(std::string(wanted));
    return true;
}

std::optional<Sight::Pick> Sight::choose(Runtime& rt, Zone rule, Vec3 eye, Vec3 forward) const {
    PhysicsWorld* world = rt.physics();
    if (!world) return std::nullopt;
    // An aggressive animal close by first, at a zone that keeps the level's rule.
    std::vector<std::string_view> tags;
    if (const std::string_view t = tagOf(rule); !t.empty()) tags.push_back(t);
    else tags = {"Head", "Body"};
    std::vector<std::string_view> dangerTags = tags;
    if (rule != Zone::Head && rule != Zone::Body) dangerTags = {"Head", "Body"};

    std::optional<Pick> best;
    float bestScore = std::numeric_limits<float>::infinity();
    const auto consider = [&](std::string_view tag, bool danger) {
        for (GameObject* zone : rt.findAllWithTag(std::string(tag))) {
            GameObject* root = rootOf(*zone);
            if (!alive(root)) continue;
            const bool isDanger = aggressive(*root) && Vec3::distance(root->transform().position(), eye) < kDangerRange;
            if (danger != isDanger) continue;
            const Vec3 to = centreOf(*zone) - eye;
            const float range = to.length();
            if (range > kMaxRange) continue;
            // A calm animal is noticed where the hunter looks; a charging one anywhere.
            if (!danger && Vec3::angle(forward, to) > kNoticeAngle) continue;
            float score = range;
            // Near, the head kills with one shot; far, only the body is wide enough to
            // hold the crosshair on while the aim rises for the drop.
            if (tags.size() > 1 && (tag == "Body") == (range < kHeadRange)) score += kBodyPenalty;
            if (const Enemy* roamer = root->getComponent<Enemy>(); roamer && !settled(*roamer)) score += kRunnerPenalty;
            if (score >= bestScore) continue;
            const auto point = visiblePoint(*world, eye, *zone);
            if (!point) continue;
            bestScore = score;
            best = Pick{zone, *point, range, danger};
        }
    };
    for (std::string_view t : dangerTags) consider(t, true);
    if (best) return best;
    for (std::string_view t : tags) consider(t, false);
    return best;
}

std::optional<Sight::Pick> Sight::keep(Runtime& rt, Vec3 eye) const {
    GameObject* zone = zone_.get();
    PhysicsWorld* world = rt.physics();
    if (!zone || !world || !alive(root_.get()) || !zone->activeInHierarchy()) return std::nullopt;
    const auto point = visiblePoint(*world, eye, *zone);
    if (!point) return std::nullopt;
    return Pick{zone, *point, Vec3::distance(*point, eye), emergency_};
}

void Sight::track(Runtime& rt) {
    const GameObject* root = root_.get();
    if (!root) return;
    const Vec3 p = root->transform().position();
    const double now = rt.time().time;
    const double dt = now - lastTime_;
    if (seenFrames_ > 0 && dt > 1e-5) {
        const Vec3 v = (p - lastPosition_) * static_cast<float>(1.0 / dt);
        // Smoothed over a few frames: the walk bobs.
        velocity_ = seenFrames_ == 1 ? v : velocity_ * 0.6f + v * 0.4f;
    }
    if (seenFrames_ == 0 || dt > 1e-5) {
        lastPosition_ = p;
        lastTime_ = now;
        ++seenFrames_;
    }
}

std::optional<AimSolution> Sight::update(Runtime& rt, Zone rule, bool lastKill) {
    Vec3 eye, forward;
    if (!eyeOf(rt, eye, forward)) return std::nullopt;
    PhysicsWorld* world = rt.physics();
    if (!world) return std::nullopt;

    std::optional<Pick> pick;
    // A charging animal close by takes over from a calm one.
    if (!emergency_) {
        if (auto danger = choose(rt, rule, eye, forward); danger && danger->emergency) pick = danger;
    }
    if (!pick) pick = keep(rt, eye);
    if (!pick && zone_ && alive(root_.get()) && ++lostFrames_ < kPatienceFrames) return std::nullopt;
    if (!pick) pick = choose(rt, rule, eye, forward);
    if (!pick) {
        drop();
        return std::nullopt;
    }
    if (pick->zone != zone_.get()) {
        drop();
        zone_ = Ref<GameObject>(pick->zone);
        root_ = Ref<GameObject>(rootOf(*pick->zone));
        emergency_ = pick->emergency;
    }
    lostFrames_ = 0;
    rule_ = emergency_ && rule != Zone::Head && rule != Zone::Body ? Zone::Any : rule;
    track(rt);

    const float speed = bulletSpeed(rt);
    const float flight = (lastKill ? kKillCameraStart : kBulletStart) + pick->range / speed;
    const Vec3 lead = velocity_ * flight;
    const float drop = dropAt(rt, pick->range);
    AimSolution aim;
    aim.range = pick->range;
    aim.emergency = emergency_;
    aim.direction = (pick->point + lead + Vec3::up() * drop - eye).normalized();

    if (seenFrames_ < kWatchFrames) return aim;
    // The crosshair: green, over the zone.
    Gun* gun = Gun::live(rt);
    const bool green = gun && gun->simpleAim && gun->simpleAim->color == Color::green();
    const camRAy* probe = rt.findObjectOfType<camRAy>();
    const HitReceiver* under = probe ? probe->bullet.get() : nullptr;
    if (!green || !under || !under->hasObject() || !accepts(&under->gameObject(), true)) return aim;
    // The bullet as the view points now, against where the animal will be.
    const Vec3 landing = eye + forward * pick->range - Vec3::up() * drop - lead;
    aim.onZone = accepts(firstStruck(*world, eye, landing));
    return aim;
}

}  // namespace orrin::app
