#pragma once
// User-interface elements as the game sees them: plain state that a headless run
// keeps and tests read, and that the desktop window draws. Buttons and sliders call
// operations of components by name, the way scene designers wire them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"

namespace orrin {

// One wired call: `op` on `target`, with a fixed argument when `arg` holds one.
struct Binding {
    Ref<Component> target;
    std::string op;
    OpArg arg;
    // Calls the operation; a target that no longer exists is skipped.
    void fire() const;
    // Same, but passes `dynamicArg` when the binding has no fixed argument.
    void fire(const OpArg& dynamicArg) const;
};

// Screen-space placement of an element, in pixels from the lower left of a
// 1280 x 720 reference screen; anchors are left to the drawing side.
struct UiRect {
    Vec2 position;
    Vec2 size{100, 30};
};

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    Align alignment = Align::Center;
    std::string text;
    Color color = Color::white();
    int fontSize = 24;
    UiRect rect;
};

// Pictures by name for images ("reticle_3", a downloaded house-ad icon); a runtime
// service, filled by the content and by downloads.
class SpriteLibrary {
public:
    void add(const std::string& name, TextureRef picture) { sprites_[name] = std::move(picture); }
    // nullptr when there is no picture of that name.
    TextureRef find(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : it->second;
    }
    const std::map<std::string, TextureRef>& all() const { return sprites_; }

private:
    std::map<std::string, TextureRef> sprites_;
};

// Drawn filled from the left by fillAmount. `texture` wins over `sprite`; a sprite
// name the library does not know draws a plain rectangle, as an empty one does.
class Image : public Component {
public:
    std::string sprite;  // picture name; empty draws a plain rectangle
    TextureRef texture;
    Color color = Color::white();
    float fillAmount = 1.0f;  // 0..1, clamped on write
    UiRect rect;
    // Optional look on top of the picture: "_Width" above 0 draws a shine band
    // across it at "_TimeController" (0 left edge .. 1 right edge).
    MaterialRef material;
    void setFill(float fill);
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    UiRect rect;
    // Registers "Click", so a script or another binding can press the button by name.
    Button();
    // Fires every binding when interactable and active; returns whether it fired.
    bool click();
    // A binding to `op` whose target still exists.
    bool isBoundTo(const std::string& op) const;
    void bind(Component& target, std::string op, OpArg arg = {});

private:
    void clickOp() { click(); }
};

// Elements under this object (its own and its children's) show, and catch the
// pointer, only inside `rect`: the window of a scrolled list.
class RectMask : public Component {
public:
    UiRect rect;
};

// Puts the elements under its object on a layer of their own: layers are drawn, and
// meet the pointer, in `order`. The game's own elements are on layer 0; the window
// draws the immediate-mode labels and the touch controls over the layers below
// kFullScreenAdLayer, and the layers from there up over everything.
class SortingLayer : public Component {
public:
    int order = 0;
};
// The ad layers: banners over the game, full-screen ads (the networks' and the house
// ad) over everything.
inline constexpr int kBannerLayer = 10;
inline constexpr int kFullScreenAdLayer = 20;

// Keeps the elements under its object clear of the top strip of ScreenInsets (a top
// banner): while the strip is there they are drawn, and meet the pointer, that much
// lower. The rows along the top of the HUD and the menus carry it.
class SafeAreaTop : public Component {};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Fired with the new value (as a float argument) whenever a set changes the value.
    std::vector<Binding> onValueChanged;
    std::vector<std::function<void(float)>> listeners;
    UiRect rect;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); fires only on a change.
    void setValue(float v);
    // Sets without firing, as a scene does at load.
    void setValueWithoutNotify(float v);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;

private:
    float clampValue(float v) const;
    float value_ = 0;
};

class Scrollbar : public Component {
public:
    float size = 0.2f;  // handle size, 0..1
    std::vector<Binding> onValueChanged;
    UiRect rect;
    float value() const { return value_; }
    void setValue(float v);  // clamped to 0..1, fires on a change

private:
    float value_ = 0;
};

// The window of a list that slides under a scroll bar. A press inside `rect` (on the
// list's buttons too) that moves sideways further than kDragSlop becomes a drag of
// the list: the desktop interface moves `bar` by the drag over `travel` and the press
// no longer clicks. The wheel steps the bar while the window is shown.
class ScrollRect : public Component {
public:
    UiRect rect;
    Ref<Scrollbar> bar;
    float travel = 0;       // reference pixels the list moves between bar values 0 and 1
    float wheelStep = 150;  // reference pixels per wheel step
    static constexpr float kDragSlop = 12;  // reference pixels

    // The bar's value after the pointer moved `dx` reference pixels (rightwards
    // positive) from where it pressed at `startValue`: the list follows the pointer.
    float draggedValue(float startValue, float dx) const;
    // One wheel step up shows what lies left, one down what lies right.
    void update() override;
};

// The screen rectangle of a UI element (image, text, button, slider, scrollbar, mask);
// nullptr for any other component. Code that moves elements on screen moves these.
UiRect* uiRectOf(Component& c);

}  // namespace orrin
