#include "content/placeholder_scenes.h"

#include "content/models/backdrop.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace orrin::content {

PlaceholderNavigator::PlaceholderNavigator() {
    // These names are the keys buttons bind to, so they must match the strings passed to
    // addButton.
    op("Next", &PlaceholderNavigator::next);
    op("Back", &PlaceholderNavigator::back);
}

void PlaceholderNavigator::start() {
    // A delay of zero or less means the screen waits for a button.
    if (advanceAfterRealSeconds > 0) startRoutine(advance(), "Advance");
}

Routine PlaceholderNavigator::advance() {
    co_await WaitRealSeconds{advanceAfterRealSeconds};
    next();
}

// `delta` counts scenes in build order: from index 3, -1 loads scene 2. Without a scene nothing
// happens.
void PlaceholderNavigator::step(int delta) {
    const Scene* scene = gameObject().scene();
    if (!scene) return;
    runtime().loadScene(scene->buildIndex() + delta);
}

namespace {

// `name` is at once the object's name, the operation to call and the visible label.
void addButton(Runtime& rt, GameObject& canvas, PlaceholderNavigator& nav, const std::string& name) {
    GameObject& object = rt.createObject(name, &canvas);
    object.addComponent<Button>().bind(nav, name);
    object.addComponent<Text>().text = name;
}

}  // namespace

std::function<void(Runtime&, Scene&)> placeholderBuilder(PlaceholderScreen screen) {
    // The lambda owns its copy of the screen and only reads it, so one builder can run again for
    // each load.
    return [screen = std::move(screen)](Runtime& rt, Scene&) {
        GameObject& camera = rt.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        // Menus sit in front of a small scene; the splash and the house ad do not.
        if (screen.next || screen.back) models::buildMenuBackdrop(rt, camera, screen.title);

        GameObject& canvas = rt.createObject("Canvas");
        auto& nav = canvas.addComponent<PlaceholderNavigator>();
        nav.advanceAfterRealSeconds = screen.advanceAfterRealSeconds;
        rt.createObject("Title", &canvas).addComponent<Text>().text = screen.title;
        if (screen.next) addButton(rt, canvas, nav, "Next");
        if (screen.back) addButton(rt, canvas, nav, "Back");
    };
}

}  // namespace orrin::content
