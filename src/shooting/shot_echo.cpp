#include "shooting/shot_echo.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

bool ShotEcho::fired() {
    const AudioSource* rifle = getComponent<AudioSource>();
    // Each new batch of the rifle's one-shots is looked at once.
    if (!rifle || !shot || rifle->recentOneShotsFrame() <= heardFrame_) return false;
    heardFrame_ = rifle->recentOneShotsFrame();
    for (const AudioSource::OneShot& s : rifle->recentOneShots())
        if (s.clip == shot) return true;
    return false;
}

ShotEcho::Wall ShotEcho::findWall(Vec3 from, Vec3 ahead) const {
    Vec3 flat{ahead.x, 0, ahead.z};
    if (flat.length() < 1e-3f) flat = Vec3::forward();
    Wall far{from + flat.normalized() * reach * 0.6f, reach * 0.6f};
    PhysicsWorld* world = runtime().physics();
    if (!world) return far;
    std::optional<Wall> best;
    const int n = std::max(1, directions);
    for (int k = 0; k < n; ++k) {
        const float a = 2 * mathf::kPi * static_cast<float>(k) / static_cast<float>(n);
        // A little above level: the land that rises around the hunter, not the ground at his feet.
        const Vec3 dir = Vec3{std::sin(a), 0.05f, std::cos(a)}.normalized();
        for (const RayHit& hit : world->raycastAll(from, dir, reach, layerMask)) {
            if (hit.distance < nearest) continue;
            if (!best || hit.distance < best->distance) best = Wall{hit.point, hit.distance};
            break;
        }
    }
    return best ? *best : far;
}

void ShotEcho::lateUpdate() {
    if (fired() && echo) {
        const Wall wall = findWall(transform().position(), transform().forward());
        if (!source_) {
            AudioSource& s = runtime().createObject("ShotEchoSource").addComponent<AudioSource>();
            s.spatialBlend = 1;
            source_ = s;
        }
        AudioSource& s = *source_;
        s.transform().setPosition(wall.point);
        // Heard at the clip's own level from the wall's distance; farther walls are fainter.
        s.minDistance = std::min(wall.distance, 150.0f);
        s.maxDistance = reach * 2;
        startsAt_ = runtime().time().realtime + 2 * wall.distance / kSpeedOfSound;
    }
    if (startsAt_ >= 0 && source_ && runtime().time().realtime >= startsAt_) {
        startsAt_ = -1;
        source_->playOneShot(echo, volume);
    }
}

}  // namespace orrin
