#pragma once
// What the built-in hunter sees: the animal it has picked, the zone it aims at, how
// that animal moves, and where the view must point for the bullet to meet the zone
// (high for the drop over the range, ahead for the animal's movement over the
// bullet's flight). It only reads the scene: rays from the eye, the zones' places,
// the crosshair's colour and what the aim probe has under it.
#include <optional>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "state/level_numbering.h"

namespace orrin::app {

struct AimSolution {
    Vec3 direction;        // where the view should point, from the eye
    float range = 0;       // to the zone
    bool emergency = false;  // an aggressive animal close by
    // Fire now: the crosshair is green on the wanted zone and the bullet, as the view
    // points this frame, would meet it where the animal will be.
    bool onZone = false;
};

class Sight {
public:
    // An aggressive animal this near is shot before anything else.
    static constexpr float kDangerRange = 40;
    // Animals farther than this are left for nearer ones.
    static constexpr float kMaxRange = 500;
    // Half the view's width in which the hunter notices an animal (it turns to look).
    static constexpr float kNoticeAngle = 50;

    // The zone the level asks for: the one to aim at; the last kill uses the kill
    // camera's longer start when it leads.
    std::optional<AimSolution> update(Runtime& rt, levels::Zone rule, bool lastKill);
    void drop();
    bool hasTarget() const { return static_cast<bool>(zone_); }
    // The tag of the zone aimed at ("Head", "Body", ...), empty without a target.
    std::string aimedTag() const;

private:
    struct Pick {
        GameObject* zone = nullptr;
        Vec3 point;
        float range = 0;
        bool emergency = false;
    };
    std::optional<Pick> choose(Runtime& rt, levels::Zone rule, Vec3 eye, Vec3 forward) const;
    std::optional<Pick> keep(Runtime& rt, Vec3 eye) const;
    void track(Runtime& rt);
    // `crosshair`: what the aim probe shows, where an organ is seen as the part around it.
    bool accepts(const GameObject* struck, bool crosshair = false) const;

    Ref<GameObject> zone_, root_;
    bool emergency_ = false;
    levels::Zone rule_ = levels::Zone::Any;
    Vec3 lastPosition_, velocity_;
    double lastTime_ = 0;
    int seenFrames_ = 0;
    int lostFrames_ = 0;
};

}  // namespace orrin::app
