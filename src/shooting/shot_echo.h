#pragma once
// The valley's answer to a shot: when the rifle's audio source on this object plays
// `shot`, the echo is placed on the land that returns it first (the nearest terrain
// or obstacle around the hunter past `nearest` metres, found by level rays all round)
// and starts once the report has gone there and back at the speed of sound. With
// nothing in reach it comes from the far distance ahead, later and fainter.
#include <cstdint>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace orrin {

class ShotEcho : public Component {
public:
    AudioClipRef shot, echo;
    float volume = 0.6f;
    float reach = 700;    // metres searched for a wall
    float nearest = 25;   // closer land is the hunter's own surroundings
    int directions = 16;  // rays round the horizon
    unsigned layerMask = kDefaultRaycastLayers;  // what returns an echo (the land, not the animals)
    static constexpr float kSpeedOfSound = 343;

    // After the frame's hooks, so a shot fired this frame is seen this frame.
    void lateUpdate() override;

    // Where the echo comes from for a shot at `from` facing `ahead`, and how far it is.
    struct Wall {
        Vec3 point;
        float distance = 0;
    };
    Wall findWall(Vec3 from, Vec3 ahead) const;
    // The echo's source while it waits or plays; empty before the first shot.
    AudioSource* echoSource() const { return source_.get(); }

private:
    std::int64_t heardFrame_ = -1;  // the rifle's latest batch of one-shots looked at
    double startsAt_ = -1;  // real time
    Ref<AudioSource> source_;
    bool fired();
};

}  // namespace orrin
