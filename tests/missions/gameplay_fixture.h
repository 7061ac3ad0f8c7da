#pragma once
// A headless gameplay scene for the mission tests: fresh run state, in-memory
// stored settings, a scene built by the test (its objects wake after the build, as
// in a real scene load), and frame stepping by chosen frame lengths.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "state/run_state_reset.h"

namespace orrin::testing {

class GameplayFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RunStateReset runState;  // first: outlives the runtime
    MemoryPrefs prefs;
    Runtime rt;

    GameplayFixture() { rt.setPrefs(&prefs); }

    // Builds the scene now; created and enabled hooks run once `build` returns.
    void load(std::function<void(Runtime&)> build) {
        rt.registerScene(SceneDef{"Orrin_Game_Play", [build](Runtime& r, Scene&) { build(r); }, {}});
        rt.loadSceneNow("Orrin_Game_Play");
    }

    void step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) rt.frame(seconds);
    }

    // Steps frames until game time has reached `t` (at least one frame).
    void stepUntil(double t, double seconds = kFrame) {
        do rt.frame(seconds);
        while (rt.time().time < t);
    }

    // A new object carrying a T.
    template <class T>
    T& add(std::string name, GameObject* parent = nullptr) {
        return rt.createObject(std::move(name), parent).addComponent<T>();
    }
};

}  // namespace orrin::testing
