#include "platform/animation.h"

#include <algorithm>

#include "platform/math.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
// A looping clip far shorter than a frame fires its events at most this many rounds a step.
constexpr int kMaxWrapsPerStep = 16;
}  // namespace

AnimationClipRef makeAnimationClip(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    return c;
}

// ---------------------------------------------------------------- legacy player

Animation::Animation() {
    op("Play", &Animation::playOp);
    op("Stop", &Animation::stopOp);
}

void Animation::playOp(std::string name) {
    if (name.empty()) play();
    else play(name);
}

AnimationState* Animation::find(const std::string& name) {
    for (auto& s : states_)
        if (s.clip && s.clip->name == name) return &s;
    return nullptr;
}

AnimationState* Animation::state(const std::string& name) { return find(name); }

const AnimationState* Animation::state(const std::string& name) const {
    return const_cast<Animation*>(this)->find(name);
}

void Animation::addClip(AnimationClipRef clip) {
    if (!clip) return;
    ++version_;  // the state list may move
    if (AnimationState* s = find(clip->name)) {
        s->clip = std::move(clip);
        return;
    }
    AnimationState s;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

void Animation::rewind(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
}

bool Animation::play(const std::string& name) {
    AnimationState* target = find(name);
    if (!target) {
        if (hasObject())
            runtime().log().write("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    for (auto& s : states_)
        if (&s != target) rewind(s);
    target->time = 0;
    target->weight = 1;
    target->enabled = true;
    current_ = name;
    fadingFrom_.clear();
    fadeLength_ = 0;
    ++version_;
    return true;
}

bool Animation::play() { return !defaultClip.empty() && play(defaultClip); }

void Animation::crossFade(const std::string& name, float fadeLength) {
    if (fadeLength <= 0) {
        play(name);
        return;
    }
    AnimationState* target = find(name);
    if (!target) {
        play(name);  // logs the missing state
        return;
    }
    AnimationState* from = current_ != name ? find(current_) : nullptr;
    if (from && !from->enabled) from = nullptr;
    for (auto& s : states_)
        if (&s != target && &s != from) rewind(s);
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
        target->enabled = true;
    }
    fadingFrom_ = from ? current_ : std::string();
    current_ = name;
    fadeLength_ = fadeLength;
    fadeTime_ = 0;
    fadeFromWeight_ = from ? from->weight : 0;
    fadeToWeight_ = target->weight;
    ++version_;
}

void Animation::stop() {
    for (auto& s : states_) rewind(s);
    current_.clear();
    fadingFrom_.clear();
    fadeLength_ = 0;
    ++version_;
}

void Animation::stop(const std::string& name) {
    AnimationState* s = find(name);
    if (!s) return;
    rewind(*s);
    if (name == fadingFrom_) fadingFrom_.clear();
    ++version_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(const std::string& name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

void Animation::start() {
    if (playAutomatically) play();
}

void Animation::animate() {
    const float dt = runtime().deltaTime();
    if (dt <= 0) return;
    const unsigned before = version_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        advance(i, dt);
        // A handler changed playback: its change runs from the next step on.
        if (version_ != before || isDestroyed()) return;
    }
    advanceFade(dt);
}

void Animation::advance(std::size_t index, float dt) {
    if (!states_[index].enabled || !states_[index].clip) return;
    const AnimationClipRef clip = states_[index].clip;  // kept alive through event handlers
    const float length = std::max(0.0f, clip->length);
    const float step = dt * states_[index].speed;
    if (step == 0) return;
    float t0 = states_[index].time;
    float t1 = t0 + step;
    const bool forward = step > 0;
    // Where the playhead re-enters a looping clip, and where a non-looping one ends.
    const float entry = forward ? 0 : length;
    const float end = forward ? length : 0;
    const auto pastEnd = [&](float t) { return forward ? t > end : t < end; };

    if (!clip->loop) {
        const bool ends = forward ? t1 >= end : t1 <= end;
        if (ends) t1 = end;
        if (!fireEvents(*clip, t0, t1, t0 == entry, true)) return;
        AnimationState& s = states_[index];
        s.time = t1;
        if (ends) s.enabled = false;
        return;
    }
    if (length <= 0) return;  // a looping clip of no length has nowhere to go
    for (int wraps = 0; pastEnd(t1); ++wraps) {
        if (wraps == kMaxWrapsPerStep) {
            t1 = mathf::repeat(t1, length);
            break;
        }
        if (!fireEvents(*clip, t0, end, t0 == entry, true)) return;
        t0 = entry;
        t1 += forward ? -length : length;
    }
    if (!fireEvents(*clip, t0, t1, t0 == entry, true)) return;
    states_[index].time = t1;
}

bool Animation::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom, bool includeTo) {
    if (clip.events.empty() || !hasObject()) return true;
    const bool forward = from <= to;
    const auto inSpan = [&](float t) {
        const bool afterFrom = forward ? (t > from || (includeFrom && t == from)) : (t < from || (includeFrom && t == from));
        const bool beforeTo = forward ? (t < to || (includeTo && t == to)) : (t > to || (includeTo && t == to));
        return afterFrom && beforeTo;
    };
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : clip.events)
        if (inSpan(e.time)) due.push_back(e);
    if (due.empty()) return true;
    std::stable_sort(due.begin(), due.end(), [forward](const AnimationEvent& a, const AnimationEvent& b) {
        return forward ? a.time < b.time : a.time > b.time;
    });
    const unsigned before = version_;
    for (const AnimationEvent& e : due) {
        // Handlers may add components; walk a copy of the list.
        const std::vector<std::shared_ptr<Component>> receivers = gameObject().components();
        bool received = false;
        for (const auto& c : receivers) {
            if (c->isDestroyed() || !c->hasOp(e.op)) continue;
            received = true;
            c->callOp(e.op, e.arg);
        }
        if (!received)
            runtime().log().write("AnimationEvent '" + e.op + "' on clip '" + clip.name + "' of " +
                                  gameObject().name() + " has no receiver");
        if (version_ != before || isDestroyed()) return false;
    }
    return true;
}

void Animation::advanceFade(float dt) {
    if (fadeLength_ <= 0) return;
    fadeTime_ += dt;
    const float t = mathf::clamp01(fadeTime_ / fadeLength_);
    AnimationState* to = find(current_);
    AnimationState* from = fadingFrom_.empty() ? nullptr : find(fadingFrom_);
    if (to && to->enabled) to->weight = mathf::lerp(fadeToWeight_, 1, t);
    if (from && from->enabled) from->weight = mathf::lerp(fadeFromWeight_, 0, t);
    if (t < 1) return;
    if (from) rewind(*from);
    fadingFrom_.clear();
    fadeLength_ = 0;
}

// ---------------------------------------------------------------- controller

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::consumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

}  // namespace orrin
