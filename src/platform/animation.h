#pragma once
// Animation: legacy clip players (named clips with a length, play, cross-fade,
// normalised time, speed, events, transform curves of child objects) and animation
// controllers (parameters and triggers).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

// An operation called on the components of the animated object at a clip time.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string op;
    OpArg arg;
};

// Keys of a transform curve: local Euler angles in degrees, local positions.
struct RotationKey {
    float time = 0;
    Vec3 localEuler;
};
struct PositionKey {
    float time = 0;
    Vec3 localPosition;
};

// Moves one object under the animated one. Keys are in rising time; between keys
// the value is linear (rotations slerped), before the first key it is the first key,
// after the last it holds (a looping clip wraps from the last key to the first). A
// channel without keys leaves that part of the transform alone.
struct TransformCurve {
    std::string path;  // child path from the animated object, as Transform::find takes; empty: the object itself
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> position;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<TransformCurve> curves;
};
using AnimationClipRef = std::shared_ptr<AnimationClip>;

AnimationClipRef makeAnimationClip(std::string name, float length, bool loop = false);

struct AnimationState {
    AnimationClipRef clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing
    float normalizedTime() const { return clip && clip->length > 0 ? time / clip->length : 0; }
    void setNormalizedTime(float t) { time = clip ? t * clip->length : 0; }
};

// Legacy player: advances in game time at the animation step of the frame.
//
// Time runs at each state's speed. A non-looping state stops at its end with the time
// held at the length; a looping one wraps. A clip event fires once each time the
// playhead passes its time: going forward, on arriving at it, and an event at 0 also
// when playback leaves the start. It calls its operation on every component of the
// object that has it. An event handler that changes playback (play, stop, cross-fade)
// takes over: the rest of that state's step is dropped.
//
// After the step, the curves of every playing state (and of one that reached its end
// in this step) are sampled at its time and written to the children's local
// transforms, blended by the states' weights; where the weights add up to less than 1
// the rest is the part's pose from before it was first animated. Curve paths are
// resolved once per clip and object (a missing path is logged once and skipped); a
// clip whose curves are edited after it has played needs addClip again.
class Animation : public Component {
public:
    std::string defaultClip;
    bool playAutomatically = true;

    // Registers "Play" (clip name argument; none plays the default) and "Stop".
    Animation();

    void addClip(AnimationClipRef clip);
    AnimationState* state(const std::string& name);
    const AnimationState* state(const std::string& name) const;
    // Stops the others and starts `name` from 0 at weight 1; false when there is no such clip.
    bool play(const std::string& name);
    bool play();  // the default clip
    // Starts `name` (from 0 unless it is playing) and fades it in while the one playing
    // fades out over `fadeLength` s of game time and then stops. A fade still under way
    // when another starts ends at once. No length is a plain play.
    void crossFade(const std::string& name, float fadeLength = 0.3f);
    // Stopping rewinds.
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // Cross-fades still under way; the fading-out state keeps advancing.
    std::string current() const { return current_; }

    void start() override;
    void animate() override;

private:
    AnimationState* find(const std::string& name);
    void rewind(AnimationState& s);
    void advance(std::size_t index, float dt);
    void advanceFade(float dt);
    // Calls the events with a time in the span; false when a handler changed playback.
    bool fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom, bool includeTo);
    void playOp(std::string name);
    void stopOp() { stop(); }
    void applyCurves();

    // Curve targets resolved for one object; a copy of the component starts empty and
    // resolves against its own object's children.
    struct CurveCache {
        struct Target {
            Ref<GameObject> object;
            Quat restRotation;
            Vec3 restPosition;
            // Accumulated this step.
            Quat rotation;
            Vec3 position;
            float rotationWeight = 0;
            float positionWeight = 0;
        };
        struct Binding {
            std::size_t target = 0;
            const TransformCurve* curve = nullptr;
            std::vector<Quat> rotations;  // the rotation keys as quaternions
            std::vector<QuatArc> arcs;    // from each key to the next (the last to the first)
        };
        struct ClipBinding {
            const AnimationClip* clip = nullptr;
            std::vector<Binding> bindings;
        };
        const GameObject* owner = nullptr;
        std::vector<Target> targets;
        std::vector<ClipBinding> clips;  // by state index
        std::vector<std::size_t> ended;  // states that reached their end in this step

        CurveCache() = default;
        CurveCache(const CurveCache&) {}
        CurveCache& operator=(const CurveCache&) { return *this; }
    };
    CurveCache::ClipBinding& bind(std::size_t stateIndex);
    std::size_t targetFor(Transform& t);

    std::vector<AnimationState> states_;
    std::string current_;
    std::string fadingFrom_;
    float fadeLength_ = 0;
    float fadeTime_ = 0;
    float fadeFromWeight_ = 0;  // weights when the fade began
    float fadeToWeight_ = 0;
    unsigned version_ = 0;  // bumped by every playback change, so event handlers are noticed
    CurveCache curves_;
};

// Controller: parameters the game sets; the state graph itself is content.
class Animator : public Component {
public:
    float speed = 1;

    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_.insert(name); }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    // Consumes a trigger (what a state transition does).
    bool consumeTrigger(const std::string& name);
    void play(const std::string& stateName) { state_ = stateName; }
    const std::string& currentState() const { return state_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
    std::string state_;
};

}  // namespace orrin
