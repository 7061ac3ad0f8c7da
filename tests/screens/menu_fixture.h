#pragma once
// A headless menu scene for the screen tests: fresh run state, in-memory stored
// settings, the game's build list (each scene an empty stand-in, so a screen's
// forward and back steps can be seen), the click sound and the music, and frame
// stepping.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"

namespace orrin::testing {

class MenuFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RunStateReset runState;  // first: outlives the runtime
    MemoryPrefs prefs;
    Runtime rt;
    AudioSource* click = nullptr;
    AudioSource* music = nullptr;

    MenuFixture() {
        rt.setPrefs(&prefs);
        std::vector<std::string> list;
        for (std::string_view name : scenes::kBuildOrder) {
            rt.registerScene(SceneDef{std::string(name), [](Runtime& r, Scene&) { r.createObject("Stand-in"); }, {}});
            list.emplace_back(name);
        }
        rt.setBuildList(std::move(list));
    }

    // Builds `scene` (a build-list name) now with the click sound, the music and what
    // `build` adds; created and enabled hooks run once it returns.
    void load(std::string_view scene, std::function<void(Runtime&)> build) {
        rt.registerScene(SceneDef{std::string(scene),
                                  [this, build](Runtime& r, Scene&) {
                                      click = &r.createObject("ButtonClickSound").addComponent<AudioSource>();
                                      click->clip = makeClip("Click", 0.2f);
                                      music = &r.createObject("Game Music").addComponent<AudioSource>();
                                      music->clip = makeClip("Music", 60);
                                      music->playOnAwake = true;
                                      build(r);
                                  },
                                  {}});
        rt.loadSceneNow(scene);
    }

    void step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) rt.frame(seconds);
    }

    std::string sceneName() const { return rt.activeScene() ? rt.activeScene()->name() : ""; }
    unsigned clicks() const { return click ? click->playCount() : 0; }

    template <class T>
    T& add(std::string name, GameObject* parent = nullptr) {
        return rt.createObject(std::move(name), parent).addComponent<T>();
    }
    GameObject& object(std::string name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = rt.createObject(std::move(name), parent);
        o.setActive(active);
        return o;
    }
};

}  // namespace orrin::testing
