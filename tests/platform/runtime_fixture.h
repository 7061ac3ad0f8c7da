#pragma once
// Shared pieces of the runtime tests: a trace of hook calls, a component that
// records every hook into it, a few routines, and a fixture that steps frames.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace orrin::testing {

// "Object.hook" lines in call order.
struct Trace {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
    // Only the lines of one hook, e.g. of("start").
    std::vector<std::string> of(std::string_view hook) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            const auto dot = l.rfind('.');
            if (dot != std::string::npos && std::string_view(l).substr(dot + 1) == hook) out.push_back(l);
        }
        return out;
    }
    bool has(std::string_view line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

// Records every lifecycle hook as "<object name>.<hook>". Its operation "Ping"
// counts calls and remembers the frame of the last one.
class Recorder : public Component {
public:
    explicit Recorder(Trace* trace = nullptr) : trace_(trace) { op("Ping", &Recorder::ping); }

    int pings = 0;
    std::int64_t lastPingFrame = -1;
    std::vector<std::int64_t> pingFrames;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void note(std::string_view what) {
        if (trace_) trace_->add((hasObject() ? gameObject().name() : "detached") + "." + std::string(what));
    }

private:
    void ping() {
        ++pings;
        lastPingFrame = runtime().time().frameCount;
        pingFrames.push_back(lastPingFrame);
        note("Ping");
    }
    Trace* trace_;
};

// Runs whatever a test hands it at update and lateUpdate.
class Scripted : public Component {
public:
    std::function<void()> onUpdate, onLateUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// Routines shared by the tests. Parameters are copied into the routine's frame.
inline Routine everyFrame(Trace* trace, std::string tag) {
    for (;;) {
        trace->add(tag);
        co_await NextFrame{};
    }
}

template <class Wait>
Routine waitThen(Wait wait, std::function<void()> then) {
    co_await wait;
    then();
}

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Physics steps only where a test sets a step of its own, so traces stay short.
    RuntimeFixture() { rt.setFixedDeltaTime(1e6f); }

    Runtime rt;
    Trace trace;

    void step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) rt.frame(seconds);
    }
    std::int64_t frameCount() const { return rt.time().frameCount; }

    // An active object with a Recorder.
    Recorder& recorded(std::string name, GameObject* parent = nullptr) {
        return rt.createObject(std::move(name), parent).addComponent<Recorder>(&trace);
    }

    // Registers a scene built by `build`, optionally prepared on a worker first.
    void scene(std::string name, std::function<void(Runtime&, Scene&)> build,
               std::function<std::any()> prepare = {}) {
        rt.registerScene(SceneDef{name, std::move(build), std::move(prepare)});
    }
};

}  // namespace orrin::testing
