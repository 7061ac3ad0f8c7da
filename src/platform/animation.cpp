/*
 * Plays named clips on an object and blends their curves into the transforms below it. Each step
 * moves the playhead of every enabled state and fires the events it passes, then moves a running
 * cross-fade, and last writes the weighted mix of poses, so the pose uses this step's times and
 * weights. Event handlers may start, stop or add clips in the middle of a step; a version counter
 * raised by those calls tells the step to break off rather than overwrite the change. The
 * controller part at the end keeps named parameters that read as zero or false until set.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/math.h"
#include "platform/runtime.h"

namespace orrin {

namespace {
// A looping clip far shorter than a frame fires its events at most this many rounds a step.
constexpr int kMaxWrapsPerStep = 16;

// The two keys a curve time falls between and how far it is from the first to the second.
struct KeySpan {
    std::size_t from = 0, to = 0;
    float t = 0;
};

// Needs at least one key, in rising time order. Outside a loop, times before the first or after
// the last key hold that key.
template <class Key>
KeySpan keySpan(const std::vector<Key>& keys, float time, float length, bool loop) {
    const std::size_t last = keys.size() - 1;
    // Two keys at the same time give 0 instead of a division by zero.
    const auto between = [](float a, float b, float t) { return b > a ? mathf::clamp01((t - a) / (b - a)) : 0.0f; };
    if (loop && length > 0) {
        time = mathf::repeat(time, length);
        // Past the last key, or before the first: on the way from the last round to the next.
        const float firstNext = keys.front().time + length;
        // With keys at 0.5 and 1.5 in a loop of length 2, time 1.9 lies between 1.5 and 2.5, 0.4
        // of the way from the last key to the first. Time 0.1 lies between -0.5 and 0.5, so 0.6 of
        // the way along the same stretch.
        if (time >= keys[last].time) return {last, 0, between(keys[last].time, firstNext, time)};
        if (time < keys.front().time) return {last, 0, between(keys[last].time - length, keys.front().time, time)};
    } else {
        if (time <= keys.front().time) return {0, 0, 0};
        if (time >= keys[last].time) return {last, last, 0};
    }
    // A single key has returned above, so there are at least two here and index 1 exists.
    std::size_t next = 1;
    while (next < last && keys[next].time <= time) ++next;
    return {next - 1, next, between(keys[next - 1].time, keys[next].time, time)};
}

// Running weighted average: the first contribution is taken as it is.
void accumulate(Quat& sum, float& weight, Quat value, float w) {
    weight += w;
    // A pose of weight 0.6 followed by one of weight 0.2 moves the sum 0.2 / 0.8 = 0.25 of the way
    // to the second, which leaves shares of 3/4 and 1/4.
    sum = weight == w ? value : Quat::slerp(sum, value, w / weight);
}

void accumulate(Vec3& sum, float& weight, Vec3 value, float w) {
    weight += w;
    sum = weight == w ? value : Vec3::lerpUnclamped(sum, value, w / weight);
}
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
    // The bindings hold plain pointers to the clip and its curves, which dangle once a clip is
    // replaced. The targets are kept, so their rest poses are not taken again from a half-animated
    // object.
    curves_.clips.clear();  // curves are bound again when next sampled
    // A clip of the same name takes over the existing state, which keeps its time, weight and
    // enabled flag.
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

// Restarts the clip from time 0 even when it is already playing, rewinds every other state and
// cancels a running fade. An unknown name leaves playback as it was.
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
    // Only a state that is still enabled can fade out. Fading to the current clip has no partner,
    // so its weight just climbs to 1. A third state left over from an earlier fade is rewound at
    // once.
    AnimationState* from = current_ != name ? find(current_) : nullptr;
    if (from && !from->enabled) from = nullptr;
    for (auto& s : states_)
        if (&s != target && &s != from) rewind(s);
    // A target still playing goes on from its present time and weight. Turning back to A halfway
    // through a fade from A to B takes A from 0.5 to 1 and B from 0.5 to 0, without a jump.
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
    // Only the outgoing side is forgotten. If the incoming clip is the one stopped, advanceFade
    // sees it disabled and leaves its weight at 0 while the other still fades out.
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
    curves_.ended.clear();
    // Walked by index, since a handler may add a clip and move the list.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        advance(i, dt);
        // A handler changed playback: its change runs from the next step on.
        if (isDestroyed()) return;
        // The states after this one are not advanced in this step, nor is the fade, but the pose
        // is still written from the new weights.
        if (version_ != before) {
            applyCurves();
            return;
        }
    }
    advanceFade(dt);
    applyCurves();
}

// ---------------------------------------------------------------- curves

std::size_t Animation::targetFor(Transform& t) {
    for (std::size_t i = 0; i < curves_.targets.size(); ++i)
        if (curves_.targets[i].object.get() == &t.gameObject()) return i;
    CurveCache::Target target;
    target.object = &t.gameObject();
    target.restRotation = t.localRotation;
    target.restPosition = t.localPosition;
    curves_.targets.push_back(std::move(target));
    return curves_.targets.size() - 1;
}

Animation::CurveCache::ClipBinding& Animation::bind(std::size_t stateIndex) {
    // Paths and rest poses belong to one object, so a different owner discards both.
    if (curves_.owner != &gameObject()) {
        curves_.targets.clear();
        curves_.clips.clear();
        curves_.owner = &gameObject();
    }
    if (curves_.clips.size() < states_.size()) curves_.clips.resize(states_.size());
    CurveCache::ClipBinding& binding = curves_.clips[stateIndex];
    const AnimationClip* clip = states_[stateIndex].clip.get();
    // Paths are looked up and Euler keys converted once per clip; later steps end here. A path
    // that finds nothing is therefore logged once per binding, not every frame. The caller has
    // already ruled out a state without a clip.
    if (binding.clip == clip) return binding;
    binding.clip = clip;
    binding.bindings.clear();
    for (const TransformCurve& curve : clip->curves) {
        GameObject* found = curve.path.empty() ? &gameObject() : transform().find(curve.path);
        if (!found) {
            runtime().log().write("Animation curve '" + curve.path + "' of clip '" + clip->name + "' finds nothing under " +
                                  gameObject().name() + "; skipped");
            continue;
        }
        if (curve.rotation.empty() && curve.position.empty()) continue;
        CurveCache::Binding b;
        b.target = targetFor(found->transform());
        b.curve = &curve;
        b.rotations.reserve(curve.rotation.size());
        for (const RotationKey& key : curve.rotation) b.rotations.push_back(Quat::euler(key.localEuler));
        // One arc from each key to the following one, the last leading back to the first: three
        // keys give 0 to 1, 1 to 2 and 2 to 0. The closing arc serves the wrap of a looping clip.
        for (std::size_t k = 0; k < b.rotations.size(); ++k)
            b.arcs.emplace_back(b.rotations[k], b.rotations[(k + 1) % b.rotations.size()]);
        binding.bindings.push_back(std::move(b));
    }
    return binding;
}

// Sums the weighted poses of all contributing states per target, then writes each target once. A
// state that ended in this step still counts although it is disabled. When no state contributes,
// the transforms are left untouched.
void Animation::applyCurves() {
    if (!hasObject()) return;
    bool any = false;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimationState& s = states_[i];
        const bool ended = std::find(curves_.ended.begin(), curves_.ended.end(), i) != curves_.ended.end();
        if (!s.clip || s.clip->curves.empty() || s.weight <= 0 || !(s.enabled || ended)) continue;
        if (!any) {
            for (CurveCache::Target& t : curves_.targets) t.rotationWeight = t.positionWeight = 0;
            any = true;
        }
        // Binding may add targets, so the target reference below is taken only afterwards.
        const CurveCache::ClipBinding& binding = bind(i);
        const AnimationClip& clip = *s.clip;
        for (const CurveCache::Binding& b : binding.bindings) {
            CurveCache::Target& target = curves_.targets[b.target];
            const TransformCurve& curve = *b.curve;
            if (!curve.rotation.empty()) {
                const KeySpan k = keySpan(curve.rotation, s.time, clip.length, clip.loop);
                // keySpan's t lies in [0, 1]: the arc gives what slerp would.
                const bool next = k.to == (k.from + 1) % b.rotations.size();
                const Quat q = !(k.t > 0) ? b.rotations[k.from]
                               : next     ? b.arcs[k.from].at(k.t)
                                          : Quat::slerp(b.rotations[k.from], b.rotations[k.to], k.t);
                accumulate(target.rotation, target.rotationWeight, q, s.weight);
            }
            if (!curve.position.empty()) {
                const KeySpan k = keySpan(curve.position, s.time, clip.length, clip.loop);
                const Vec3 p = Vec3::lerpUnclamped(curve.position[k.from].localPosition, curve.position[k.to].localPosition, k.t);
                accumulate(target.position, target.positionWeight, p, s.weight);
            }
        }
    }
    if (!any) return;
    // Rotation and position carry separate weights, so a clip that only moves an object leaves its
    // rotation alone. A total below 1 is made up from the rest pose: at 0.25 the object stands a
    // quarter of the way from rest to the clip's pose.
    for (CurveCache::Target& t : curves_.targets) {
        if (t.rotationWeight <= 0 && t.positionWeight <= 0) continue;
        GameObject* object = t.object.get();
        if (!object) continue;
        Transform& tr = object->transform();
        if (t.rotationWeight > 0)
            tr.localRotation = t.rotationWeight >= 1 ? t.rotation : Quat::slerp(t.restRotation, t.rotation, t.rotationWeight);
        if (t.positionWeight > 0)
            tr.localPosition = t.positionWeight >= 1 ? t.position : Vec3::lerp(t.restPosition, t.position, t.positionWeight);
    }
}

// Moves one state's playhead by dt times its speed, backwards when the speed is negative. The new
// time is stored only after the events have fired without a change, so a handler that restarts the
// clip does not have its time overwritten.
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
        // The start of the span counts only at the clip's entry point. Elsewhere an event exactly
        // at t0 was already fired as the end of the previous step, and including it would fire it
        // twice.
        if (!fireEvents(*clip, t0, t1, t0 == entry, true)) return;
        AnimationState& s = states_[index];
        s.time = t1;
        if (ends) {
            s.enabled = false;
            curves_.ended.push_back(index);  // its final pose is still written in this step
        }
        return;
    }
    if (length <= 0) return;  // a looping clip of no length has nowhere to go
    // With length 1, a playhead at 0.8 and a step of 0.5, t1 is 1.3: events after 0.8 up to 1 fire
    // first, then those from 0 to 0.3, and the time becomes 0.3.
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

// Fires the events between two times in playing order; those at equal times keep their order in
// the clip. Returns false when a handler changed playback or destroyed the component, which drops
// the remaining events and tells the caller to store nothing.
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
        // Checked after all receivers, so each component with the operation still gets this event.
        if (version_ != before || isDestroyed()) return false;
    }
    return true;
}

// In a fade of 0.5 s from weights 1 and 0, after 0.125 s t is 0.25 and the weights are 0.75 and
// 0.25. At t = 1 the outgoing state is rewound, and a length of 0 marks that no fade is running.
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

// Erasing is the test: a set trigger answers true once and is then gone.
bool Animator::consumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

}  // namespace orrin
