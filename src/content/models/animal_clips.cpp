#include "content/models/animal_clips.h"

#include <cmath>
#include <functional>

namespace orrin::content::models {

namespace {

constexpr int kSamples = 8;  // keys per gait cycle; the loop wraps back to the first

float wave(float cycles) { return std::sin(2 * mathf::kPi * cycles); }

// A looping curve sampled evenly over one period.
TransformCurve cycle(const std::string& path, float period, const std::function<Vec3(float)>& euler,
                     const std::function<Vec3(float)>& position = {}) {
    TransformCurve c{path, {}, {}};
    for (int k = 0; k < kSamples; ++k) {
        const float t = period * static_cast<float>(k) / kSamples;
        const float phase = static_cast<float>(k) / kSamples;
        if (euler) c.rotation.push_back({t, euler(phase)});
        if (position) c.position.push_back({t, position(phase)});
    }
    return c;
}

void add(AnimationClip& clip, TransformCurve curve) {
    if (!curve.path.empty()) clip.curves.push_back(std::move(curve));
}

struct Gait {
    float period;
    float swing, knee;             // degrees
    float phases[4];               // of the legs, in cycles
    float bob, pitch, nod;         // body rise (share of leg), body pitch, neck nod
    int nodsPerCycle;
};

AnimationClipRef gaitClip(const AnimalRig& rig, const char* name, const Gait& g) {
    AnimationClipRef clip = makeAnimationClip(name, g.period, true);
    const float rise = g.bob * rig.legLength;
    add(*clip, cycle(rig.body, g.period, [&](float p) { return Vec3{g.pitch * wave(p), 0, 0}; },
                     [&](float p) { return rig.bodyPosition + Vec3{0, rise * std::abs(wave(p)), 0}; }));
    for (int leg = 0; leg < 4; ++leg) {
        const float offset = g.phases[leg];
        add(*clip, cycle(rig.legs[leg], g.period, [&](float p) { return Vec3{g.swing * wave(p + offset), 0, 0}; }));
        // The lower leg folds while the leg swings forward.
        add(*clip, cycle(rig.lowerLegs[leg], g.period,
                         [&](float p) { return Vec3{g.knee * std::max(0.0f, wave(p + offset + 0.25f)), 0, 0}; }));
    }
    const float nods = static_cast<float>(g.nodsPerCycle);
    add(*clip, cycle(rig.neck, g.period, [&](float p) { return rig.neckEuler + Vec3{g.nod * wave(p * nods), 0, 0}; }));
    add(*clip, cycle(rig.tail, g.period, [&](float p) { return rig.tailEuler + Vec3{0, 0.8f * g.nod * wave(p), 0}; }));
    return clip;
}

AnimationClipRef idleClip(const AnimalRig& rig) {
    const float period = 4;
    AnimationClipRef clip = makeAnimationClip(kIdleClip, period, true);
    add(*clip, cycle(rig.body, period, {}, [&](float p) {
            return rig.bodyPosition + Vec3{0, 0.012f * rig.legLength * wave(p * 2), 0};
        }));
    // A slow look to one side and the other, the head dipping between.
    add(*clip, cycle(rig.neck, period, [&](float p) { return rig.neckEuler + Vec3{4 * wave(p * 2), 14 * wave(p), 0}; }));
    add(*clip, cycle(rig.head, period, [&](float p) { return rig.headEuler + Vec3{3 * wave(p + 0.25f), 0, 0}; }));
    add(*clip, cycle(rig.tail, period, [&](float p) { return rig.tailEuler + Vec3{0, 18 * wave(p * 3), 0}; }));
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        add(*clip, cycle(rig.ears[side], period, [&](float p) { return Vec3{0, 0, s * 12 * std::max(0.0f, wave(p * 2 + 0.5f * static_cast<float>(side)))}; }));
    }
    return clip;
}

AnimationClipRef deathClip(const AnimalRig& rig, const char* name) {
    const float length = 1.4f;
    AnimationClipRef clip = makeAnimationClip(name, length, false);
    const Vec3 lying{rig.bodyPosition.x, rig.lyingHeight, rig.bodyPosition.z};
    const Vec3 buckled = Vec3::lerp(rig.bodyPosition, lying, 0.35f);
    // The legs give way, then the body rolls onto its left side and lies still.
    clip->curves.push_back({rig.body,
                            {{0, {}}, {0.45f, {6, 0, 12}}, {1.1f, {0, 0, 90}}, {1.4f, {0, 0, 88}}},
                            {{0, rig.bodyPosition}, {0.45f, buckled}, {1.1f, lying}}});
    for (int leg = 0; leg < 4; ++leg) {
        const float spread = leg % 2 == 0 ? -12.0f : 12.0f;
        add(*clip, {rig.legs[leg], {{0, {}}, {0.45f, {leg < 2 ? -25.0f : 20.0f, 0, 0}}, {1.1f, {0, 0, spread}}}, {}});
        add(*clip, {rig.lowerLegs[leg], {{0, {}}, {0.45f, {40, 0, 0}}, {1.1f, {10, 0, 0}}}, {}});
    }
    add(*clip, {rig.neck, {{0, rig.neckEuler}, {0.6f, rig.neckEuler + Vec3{15, 0, 0}}, {1.2f, {0, 0, -20}}}, {}});
    add(*clip, {rig.tail, {{0, rig.tailEuler}, {1.1f, {0, 0, 0}}}, {}});
    return clip;
}

// A lunge: the animal rears a little, throws its body and head forward at 0.5 s (when
// its attack collider opens) and settles back.
AnimationClipRef attackClip(const AnimalRig& rig) {
    const float length = 1.2f;
    AnimationClipRef clip = makeAnimationClip(kAttackClip, length, false);
    const Vec3 lunge = rig.bodyPosition + Vec3{0, 0.05f * rig.legLength, 0.35f * rig.legLength};
    clip->curves.push_back({rig.body,
                            {{0, {}}, {0.3f, {-12, 0, 0}}, {0.55f, {10, 0, 0}}, {1.2f, {}}},
                            {{0, rig.bodyPosition}, {0.3f, rig.bodyPosition}, {0.55f, lunge}, {1.2f, rig.bodyPosition}}});
    for (int leg = 0; leg < 2; ++leg)
        add(*clip, {rig.legs[leg], {{0, {}}, {0.3f, {-35, 0, 0}}, {0.55f, {-20, 0, 0}}, {1.2f, {}}}, {}});
    add(*clip, {rig.neck, {{0, rig.neckEuler}, {0.3f, rig.neckEuler + Vec3{-15, 0, 0}}, {0.55f, rig.neckEuler + Vec3{25, 0, 0}},
                           {1.2f, rig.neckEuler}}, {}});
    add(*clip, {rig.head, {{0, rig.headEuler}, {0.55f, rig.headEuler + Vec3{15, 0, 0}}, {1.2f, rig.headEuler}}, {}});
    return clip;
}

}  // namespace

std::vector<AnimationClipRef> makeAnimalClips(const AnimalRig& rig) {
    const float walk = mathf::clamp(1.05f * std::sqrt(rig.legLength / 0.8f), 0.55f, 1.7f);
    // Walk: one leg after another (left hind, left fore, right hind, right fore).
    const Gait walking{walk, 20, 28, {0.25f, 0.75f, 0.0f, 0.5f}, 0.03f, 1.5f, 4, 2};
    // Run: a gallop, the forelegs together and the hind legs half a stride later.
    const Gait running{walk * 0.55f, 36, 45, {0.0f, 0.1f, 0.5f, 0.6f}, 0.1f, 5, 7, 1};
    return {idleClip(rig), gaitClip(rig, kWalkClip, walking), gaitClip(rig, kRunClip, running), deathClip(rig, kDeathClip),
            deathClip(rig, kDeadBodyClip), attackClip(rig)};
}

}  // namespace orrin::content::models
