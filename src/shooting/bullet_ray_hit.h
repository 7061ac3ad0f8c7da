#pragma once
// The probe on every bullet. While the shot is followed it casts short rays ahead
// each physics step: the long probe confirms an animal ahead, the short one that
// nothing stands in between, and the impact probe pays the struck zone's reward
// (once per shot), records the zone for the level's shot rules and slows time.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/physics.h"

namespace orrin {

class bulletRayHit : public Component {
public:
    bool firstDetecte = false;
    bool runningDetect = false;

    // A zone reward was paid for the current shot.
    static inline bool Bullet_hitted = false;
    // Zones struck in the current level.
    static inline bool lung_s = false, Heart_s = false, brain_s = false, Head_s = false, Body_s = false;

    struct Reward {
        const char* tag;
        int marker;
        const char* text;
        int coins;
    };
    // In the order the impact probe tests them.
    static const Reward kRewards[5];
    // The reward for a collider tag; null for a tag that pays nothing.
    static const Reward* rewardFor(const std::string& tag);

    static bulletRayHit& instance(Runtime& rt);

    void start() override;
    void fixedUpdate() override;

    void FirstDetected();
    void RunningDetected();
    void HittingDetect();

private:
    std::optional<RayHit> cast(float length) const;
    void payReward(const std::string& zone);
};

}  // namespace orrin
