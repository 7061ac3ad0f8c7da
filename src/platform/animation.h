#pragma once
// Animation: legacy clip players (named clips with a length, play, cross-fade,
// normalised time, speed, events) and animation controllers (parameters and triggers).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"

namespace orrin {

// An operation called on the components of the animated object at a clip time.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string op;
    OpArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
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
class Animation : public Component {
public:
    std::string defaultClip;
    bool playAutomatically = true;

    void addClip(AnimationClipRef clip);
    AnimationState* state(const std::string& name);
    const AnimationState* state(const std::string& name) const;
    bool play(const std::string& name);  // false when there is no such clip
    bool play();                         // the default clip
    void crossFade(const std::string& name, float fadeLength = 0.3f);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // Cross-fades still under way; the fading-out state keeps advancing.
    std::string current() const { return current_; }

    void start() override;
    void animate() override;

private:
    std::vector<AnimationState> states_;
    std::string current_;
    std::string fadingFrom_;
    float fadeLength_ = 0;
    float fadeTime_ = 0;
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
