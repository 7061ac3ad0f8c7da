#pragma once
// On-screen controls as a phone game has them: round Fire, Scope, Reload, Zoom in,
// Zoom out and Pause (the back key) buttons on the right, and the free left part of the screen as a
// look pad. A button press queues the first key bound to its action (pressed, then
// released); a drag on the pad feeds look, scaled by the mouse sensitivity.
#include <imgui.h>

#include "engine/ui/pending_actions.h"
#include "engine/ui/screen_layout.h"

namespace orrin {

class GlTextureCache;
class Input;
class SpriteLibrary;
class UiFonts;
struct UserSettings;

class TouchControls {
public:
    struct Control {
        const char* action;
        const char* icon;   // sprite name
        const char* glyph;  // drawn when the sprite is missing
        Vec2 centre;        // reference pixels from the lower left
        float radius;
    };
    static const std::vector<Control>& controls();

    void setVisible(bool on);
    bool visible() const { return visible_; }
    // The top strip a banner takes (reference pixels): a control reaching into it
    // moves below it.
    void setTopInset(float inset) { topInset_ = inset; }

    // A press on a control: true when it hit one (then its key is queued).
    bool pressButton(float x, float y, const ScreenLayout& layout, const Input& input, PendingActions& out);
    // A press on the free look pad: true when it starts a look drag.
    bool startLook(float x, float y, const ScreenLayout& layout);
    void move(float x, float y, const ScreenLayout& layout, const UserSettings& settings, PendingActions& out);
    void release();
    bool holding() const { return pressed_ >= 0 || looking_; }
    // Whether a press at (x, y) would be taken by a control or the pad.
    bool covers(float x, float y, const ScreenLayout& layout) const;

    void paint(ImDrawList& list, const ScreenLayout& layout, const UiFonts& fonts, GlTextureCache& textures,
               const SpriteLibrary* sprites) const;

private:
    int controlAt(float x, float y, const ScreenLayout& layout) const;
    Vec2 centreOf(const Control& c) const;
    bool visible_ = false;
    float topInset_ = 0;
    int pressed_ = -1;
    bool looking_ = false;
    Vec2 lookStart_, lookLast_;
};

}  // namespace orrin
