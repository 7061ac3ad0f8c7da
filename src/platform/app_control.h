#pragma once
// Control over the app process as a whole, a runtime service: the game asks to
// quit (the exit panel's "yes"), the app's frame loop ends the run at the next frame.
namespace orrin {

class AppControl {
public:
    virtual ~AppControl() = default;
    virtual void quit() = 0;
};

}  // namespace orrin
