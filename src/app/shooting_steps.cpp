// The script's shooting steps:
//   {"aim": {"tag": "Head", "nearest": true}}  turns the view through the first-person
//        controller so the crosshair rests on the nearest visible collider with that
//        tag, aimed high by the bullet's drop over the range. It waits up to 60 s (real
//        time: the virtual clock in a headless run) for one on an animal that stands
//        still (not running or turning) within 180 units, then up to 20 s more for any
//        in sight
//   {"aim": {"yaw": DEG, "pitch": DEG}}         turns the view to that heading (yaw within
//                                               +-360, pitch within +-90)
//   {"fire": true}                              presses the fire control for a frame
//   {"scope": "open" | "close"}                 the scope buttons
//   {"zoom": LEVEL}                             zoom steps until the scope is at LEVEL (0-99;
//                                               the rifle in the scene has fewer)
//   {"reload": true}                            presses the reload control for a frame
// Each takes one frame (fire and reload two: press and release).
#include <cmath>
#include <limits>

#include "animals/enemy.h"
#include "app/aim_geometry.h"
#include "app/script.h"
#include "app/usage_error.h"
#include "platform/bullet_time.h"
#include "platform/fps_controller.h"
#include "platform/json_text.h"
#include "platform/physics.h"
#include "shooting/cam_ray.h"
#include "shooting/gun.h"

namespace orrin::app {

namespace {

using nlohmann::json;

FPSController& controller(Runtime& rt) {
    FPSController* c = rt.findObjectOfType<FPSController>();
    if (!c || !c->view) throw ScriptFailure("aim: no first-person controller in the scene");
    return *c;
}

Gun& rifle(Runtime& rt, const char* step) {
    Gun* gun = Gun::live(rt);
    if (!gun) throw ScriptFailure(std::string(step) + ": no rifle in the scene");
    return *gun;
}

class AimStep : public ScriptStep {
public:
    AimStep(std::string tag, float yaw, float pitch) : tag_(std::move(tag)), yaw_(yaw), pitch_(pitch) {}

    bool advance(ScriptContext& ctx) override {
        if (done_) return true;
        FPSController& c = controller(ctx.rt);
        if (tag_.empty()) {
            c.LookAt(yaw_, pitch_);
        } else {
            const Vec3 eye = c.view->transform().position();
            // Roaming animals run, turn away and pass behind the hills: a scripted hunter
            // first waits for one that stands within a sure range, then takes any in sight.
            const double now = ctx.rt.time().realtime;  // a pause or slow motion does not hold it
            if (!startedAt_) startedAt_ = now;
            const double waited = now - *startedAt_;
            const bool choosy = waited < kPatience;
            const std::optional<Vec3> seen = nearestVisible(ctx.rt, eye, choosy);
            if (!seen) {
                if (waited < kPatience + kLastResort) return false;
                throw ScriptFailure("aim: no visible collider tagged " + json(tag_).dump());
            }
            const Vec3 target = *seen;
            const Vec3 to = target - eye;
            const float range = to.length();
            const Vec3 aim = to + Vec3::up() * lift(ctx.rt, eye, target, dropAt(ctx.rt, range));
            const float horizontal = std::sqrt(aim.x * aim.x + aim.z * aim.z);
            c.LookAt(std::atan2(aim.x, aim.z) * mathf::kRad2Deg, std::atan2(aim.y, horizontal) * mathf::kRad2Deg);
            ctx.rt.log().write("aim at " + tag_ + " " + std::to_string(static_cast<int>(std::lround(range))) + " units off");
        }
        done_ = true;
        return false;
    }

private:
    // How far above the centre to aim for the drop, as far as the crosshair can go and
    // still rest on the collider.
    float lift(Runtime& rt, Vec3 eye, Vec3 centre, float drop) const {
        const auto onTarget = [&](float up) {
            const Vec3 to = centre + Vec3::up() * up - eye;
            const auto hit = rt.physics()->raycast(eye, to.normalized(), to.length() + 5, camRAy::kLayerMask);
            return hit && hit->object == target_;
        };
        if (onTarget(drop)) return drop;
        float lo = 0, hi = drop;
        for (int k = 0; k < 12; ++k) {
            const float mid = 0.5f * (lo + hi);
            (onTarget(mid) ? lo : hi) = mid;
        }
        // Short of the edge: an idle animal turns its head a little.
        return lo * 0.6f;
    }

    std::optional<Vec3> nearestVisible(Runtime& rt, Vec3 eye, bool choosy) {
        PhysicsWorld* world = rt.physics();
        if (!world) throw ScriptFailure("aim: no physics world");
        float best = std::numeric_limits<float>::infinity();
        std::optional<Vec3> found;
        for (GameObject* o : rt.findAllWithTag(tag_)) {
            const float d = Vec3::distance(centreOf(*o), eye);
            // The shot does not lead a runner, nor an animal still turning on the spot.
            if (const Enemy* roaming = o->getComponentInParent<Enemy>(); choosy && roaming && !settled(*roaming)) continue;
            if (choosy && d > kSureRange) continue;
            if (d >= best) continue;
            const auto point = visiblePoint(*world, eye, *o);
            if (!point) continue;
            best = d;
            found = point;
            target_ = o;
        }
        return found;
    }

    static constexpr double kPatience = 60, kLastResort = 20;  // seconds
    static constexpr float kSureRange = 180;
    std::string tag_;
    float yaw_, pitch_;
    GameObject* target_ = nullptr;  // this frame only
    bool done_ = false;
    std::optional<double> startedAt_;
};

// Presses the first key bound to an action in the next frame, releases it after.
class ActionStep : public ScriptStep {
public:
    explicit ActionStep(std::string action) : action_(std::move(action)) {}
    bool advance(ScriptContext& ctx) override {
        const auto& keys = ctx.rt.input().keysFor(action_);
        if (keys.empty()) throw ScriptFailure(action_ + ": no key is bound to it");
        switch (stage_++) {
            case 0: ctx.rt.input().queuePress(keys.front()); return false;
            case 1: ctx.rt.input().queueRelease(keys.front()); return false;
            default: return true;
        }
    }

private:
    std::string action_;
    int stage_ = 0;
};

class ScopeStep : public ScriptStep {
public:
    ScopeStep(bool open, int level) : open_(open), level_(level) {}
    bool advance(ScriptContext& ctx) override {
        if (done_) return true;
        Gun& gun = rifle(ctx.rt, "scope");
        if (level_ >= 0) {
            if (!gun.Zooming) gun.ZoomButton();
            const int last = static_cast<int>(gun.ZoomFOVLists.size()) - 1;
            if (level_ > last) throw ScriptFailure("zoom: the rifle has levels 0 to " + std::to_string(last));
            while (gun.IndexZoom < level_) gun.ZoomDelta(1);
            while (gun.IndexZoom > level_) gun.ZoomDelta(-1);
        } else if (open_) {
            gun.ZoomButton();
        } else {
            gun.ZoomButton1();
        }
        done_ = true;
        return false;
    }

private:
    bool open_;
    int level_;
    bool done_ = false;
};

// More levels than any scope has: the rifle in the scene says which it has.
constexpr std::int64_t kMaxZoomLevel = 99;

// An angle of the view in degrees, within +-limit (a turn past that is a typing slip,
// and a float out of range would aim the shot at NaN).
float degrees(const json& v, const char* name, double limit) {
    const double d = v.get<double>();
    if (!(std::abs(d) <= limit))
        throw UsageError(std::string("\"aim\" \"") + name + "\" wants degrees from " + std::to_string(-static_cast<int>(limit)) +
                         " to " + std::to_string(static_cast<int>(limit)) + ", got " + json_text::shown(v));
    return static_cast<float>(d);
}

bool wantTrue(const json& step, const char* key) {
    const json& v = step.at(key);
    if (!v.is_boolean() || !v.get<bool>())
        throw UsageError(std::string("\"") + key + "\" wants true, got " + json_text::shown(v));
    return true;
}

}  // namespace

void addShootingSteps(StepRegistry& registry) {
    registry.add("aim", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"aim"});
        const json& v = step.at("aim");
        if (v.is_object() && v.contains("tag")) {
            if (!v["tag"].is_string() || v["tag"].get<std::string>().empty())
                throw UsageError("\"aim\" \"tag\" wants a tag name, got " + json_text::shown(v["tag"]));
            if (v.contains("nearest") && !v["nearest"].is_boolean())
                throw UsageError("\"aim\" \"nearest\" wants true or false");
            return std::make_unique<AimStep>(v["tag"].get<std::string>(), 0, 0);
        }
        if (v.is_object() && v.contains("yaw") && v.contains("pitch") && v["yaw"].is_number() && v["pitch"].is_number())
            return std::make_unique<AimStep>("", degrees(v["yaw"], "yaw", 360), degrees(v["pitch"], "pitch", 90));
        throw UsageError("\"aim\" wants {\"tag\": TAG, \"nearest\": true} or {\"yaw\": DEG, \"pitch\": DEG}, got " +
                         json_text::shown(v));
    });
    registry.add("fire", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"fire"});
        wantTrue(step, "fire");
        return std::make_unique<ActionStep>("Fire");
    });
    registry.add("reload", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"reload"});
        wantTrue(step, "reload");
        return std::make_unique<ActionStep>("Reload");
    });
    registry.add("scope", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"scope"});
        const json& v = step.at("scope");
        if (v != "open" && v != "close")
            throw UsageError("\"scope\" wants \"open\" or \"close\", got " + json_text::shown(v));
        return std::make_unique<ScopeStep>(v == "open", -1);
    });
    registry.add("zoom", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"zoom"});
        const json& v = step.at("zoom");
        // Read as the wide integer it is: a narrowing read would wrap 4294967297 to 1.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > kMaxZoomLevel ||
            (v.is_number_unsigned() && v.get<std::uint64_t>() > kMaxZoomLevel))
            throw UsageError("\"zoom\" wants a zoom level from 0 to " + std::to_string(kMaxZoomLevel) + ", got " +
                             json_text::shown(v));
        return std::make_unique<ScopeStep>(true, static_cast<int>(v.get<std::int64_t>()));
    });
}

}  // namespace orrin::app
