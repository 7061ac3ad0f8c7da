/*
 * Fills the bar by game time each frame and, once it is full, makes a single attempt to load the
 * next scene.
 */
#include "screens/loading.h"

#include "platform/runtime.h"
#include "screens/menu_actions.h"

namespace orrin {

void Loading::update() {
    Slider* bar = LoadImg.get();
    if (!bar) return;
    bar->setValue(bar->value() + runtime().deltaTime() / kFillSeconds);
    if (percent) percent->text = menu::percent(bar->value());
    if (bar->value() < 1 || v != 0) return;
    // Set before the scene is looked up, so a missing one is logged once and not on every frame.
    v = 1;
    if (next.empty() || !runtime().hasScene(next)) {
        const Scene* here = runtime().activeScene();
        runtime().log().write("Loading: there is no scene named \"" + next + "\" to load; staying on " +
                              (here ? here->name() : std::string("the current scene")));
        return;
    }
    runtime().loadScene(next);
}

}  // namespace orrin
