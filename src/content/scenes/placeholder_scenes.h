#pragma once
// Stand-in screens for the scenes whose real builders are still to come: a camera,
// a canvas with the screen's title and, on menu screens, buttons that step through
// the build list the way the real menus do.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/runtime.h"

namespace orrin::content {

struct PlaceholderScreen {
    std::string title;
    bool next = false;  // a "Next" button: build index + 1
    bool back = false;  // a "Back" button: build index - 1
    // Above 0: moves on to the next build index by itself after that much real time.
    double advanceAfterRealSeconds = 0;
};

// The operations the placeholder buttons are wired to.
class PlaceholderNavigator : public Component {
public:
    double advanceAfterRealSeconds = 0;
    bool backKey = false;  // the back key ("Back" action, Escape) steps back, as the Back button does

    PlaceholderNavigator();
    void start() override;
    void update() override;
    void next() { step(+1); }
    void back() { step(-1); }

private:
    Routine advance();
    void step(int delta);
};

std::function<void(Runtime&, Scene&)> placeholderBuilder(PlaceholderScreen screen);

}  // namespace orrin::content
