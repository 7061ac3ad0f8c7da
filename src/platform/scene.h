#pragma once
// Scenes: named object sets built by scene builders.
//
// A build list maps build indices to scene names. Loading replaces every loaded
// scene at the end of the frame (objects marked to survive scene loads are kept),
// or adds a scene on top. A background load prepares the scene's heavy data on a
// worker thread; its progress runs to 0.9 and holds there until activation is
// allowed, then the scene is built on the main thread and the load is done.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orrin {

class Runtime;
class Scene;

struct SceneDef {
    std::string name;
    // Creates the scene's objects on the main thread; every object it creates
    // gets its created and enabled hooks after it returns, in creation order.
    std::function<void(Runtime&, Scene&)> build;
    // Optional heavy preparation (meshes, navigation data) run on a worker thread
    // for background loads, on the main thread otherwise. Must not touch objects.
    std::function<std::any()> prepare;
};

enum class LoadMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // The result of the scene's preparation step, if it has one.
    const std::any& prepared() const { return prepared_; }

private:
    friend class Runtime;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool closing_ = false;  // being unloaded: new objects go elsewhere
    std::any prepared_;
};

class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The scene was unknown or its preparation failed (logged); an unknown scene is
    // done at once and nothing is replaced.
    bool failed() const { return failed_; }
    // While false the load holds at 0.9.
    bool allowActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class Runtime;
    std::string scene_;
    LoadMode mode_ = LoadMode::Single;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace orrin
