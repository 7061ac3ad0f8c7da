/*
 * Builds a simple titled screen that steps through scenes by build index. placeholderBuilder wraps
 * a description in a function that creates the camera, the canvas and a PlaceholderNavigator, then
 * copies the timing and back settings into it. Buttons, back key and timer all end in step, which
 * loads the scene next to the current one.
 */
#include "content/scenes/placeholder_scenes.h"

#include "content/models/backdrop.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace orrin::content {

// These names must match the button names, because addButton binds each button to the operation
// called like the button itself.
PlaceholderNavigator::PlaceholderNavigator() {
    op("Next", &PlaceholderNavigator::next);
    op("Back", &PlaceholderNavigator::back);
}

void PlaceholderNavigator::start() {
    if (advanceAfterRealSeconds > 0) startRoutine(advance(), "Advance");
}

void PlaceholderNavigator::update() {
    if (backKey && runtime().input().actionDown("Back")) back();
}

Routine PlaceholderNavigator::advance() {
    co_await WaitRealSeconds{advanceAfterRealSeconds};
    next();
}

// The index is not clamped here, so offer Back only where an earlier scene exists and Next only
// where a later one does. From index 3, a delta of -1 loads 2.
void PlaceholderNavigator::step(int delta) {
    const Scene* scene = gameObject().scene();
    if (!scene) return;
    runtime().loadScene(scene->buildIndex() + delta);
}

namespace {

// Next sits at the lower right, Back at the lower left, as the menus' own screens will.
void addButton(Runtime& rt, GameObject& canvas, PlaceholderNavigator& nav, const std::string& name, UiRect rect) {
    GameObject& object = rt.createObject(name, &canvas);
    Image& face = object.addComponent<Image>();
    face.color = name == "Next" ? Color::fromBytes(240, 140, 30) : Color::fromBytes(20, 28, 22, 220);
    face.rect = rect;
    Button& button = object.addComponent<Button>();
    button.bind(nav, name);
    button.rect = rect;
    Text& label = rt.createObject(name + "Label", &object).addComponent<Text>();
    label.text = name;
    label.fontSize = 34;
    label.rect = rect;
}

}  // namespace

std::function<void(Runtime&, Scene&)> placeholderBuilder(PlaceholderScreen screen) {
    // The description is moved into the lambda, so the builder stays usable after the caller's
    // copy is gone and can run again.
    return [screen = std::move(screen)](Runtime& rt, Scene&) {
        GameObject& camera = rt.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        // Menus sit in front of a small scene; the splash and the house ad do not.
        if (screen.next || screen.back) models::buildMenuBackdrop(rt, camera, screen.title);

        GameObject& canvas = rt.createObject("Canvas");
        auto& nav = canvas.addComponent<PlaceholderNavigator>();
        nav.advanceAfterRealSeconds = screen.advanceAfterRealSeconds;
        nav.backKey = screen.back;
        Text& title = rt.createObject("Title", &canvas).addComponent<Text>();
        title.text = screen.title;
        title.fontSize = 56;
        title.rect = {{140, 560}, {1000, 100}};
        if (screen.next) addButton(rt, canvas, nav, "Next", {{1000, 40}, {240, 80}});
        if (screen.back) addButton(rt, canvas, nav, "Back", {{40, 40}, {240, 80}});
    };
}

}  // namespace orrin::content
