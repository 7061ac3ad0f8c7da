/*
 * Turns presses on a fixed table of round buttons into queued keys, and drags begun on the left of
 * the screen into look movement, then paints both. pressButton and startLook record what is held,
 * move adds to the look only while a drag runs, and release clears either. The table is in
 * reference pixels with y up while pointers come in framebuffer pixels with y down, so hits are
 * tested after the layout has converted the centres.
 */
#include "engine/ui/touch_controls.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gl/gl_texture_cache.h"
#include "engine/ui/text_painter.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_theme.h"
#include "engine/store/user_settings.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace orrin {

namespace {
// The look pad: the left part of the reference screen.
constexpr float kPadRight = 640;
}  // namespace

const std::vector<TouchControls::Control>& TouchControls::controls() {
    // The order counts: pressed_ holds an index into this list, and where two enlarged hit circles
    // overlap the earlier entry wins.
    static const std::vector<Control> list = {
        // Pause sends the back key, which pauses play.
        {"Fire", "IconFire", "FIRE", {1140, 160}, 90},   {"Scope", "IconScope", "SCOPE", {960, 100}, 58},
        {"Reload", "IconReload", "R", {1190, 330}, 50}, {"ZoomIn", nullptr, "+", {960, 300}, 42},
        {"ZoomOut", nullptr, "-", {960, 210}, 42},      {"Back", "IconPause", "II", {1220, 655}, 38},
    };
    return list;
}

// Hiding lets go first, because move checks looking_ but not visible_ and a running drag would
// otherwise keep turning the view.
void TouchControls::setVisible(bool on) {
    if (!on) release();
    visible_ = on;
}

// A control that reaches into the strip moves down by the whole inset, not just by the overlap.
// Back's upper edge is at 655 + 38 = 693, so it moves once the reference height less the inset is
// below 693.
Vec2 TouchControls::centreOf(const Control& c) const {
    const bool inStrip = topInset_ > 0 && c.centre.y + c.radius > ScreenLayout::kReferenceHeight - topInset_;
    return inStrip ? Vec2{c.centre.x, c.centre.y - topInset_} : c.centre;
}

int TouchControls::controlAt(float x, float y, const ScreenLayout& layout) const {
    if (!visible_) return -1;
    const auto& list = controls();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // ZoomIn and ZoomOut are 90 apart and each reaches 42 * 1.1 = 46.2, so a press midway hits
        // both and goes to ZoomIn.
        const Vec2 c = layout.point(centreOf(list[i]));
        // A little slack round the ring: thumbs are wide.
        if (std::hypot(x - c.x, y - c.y) <= list[i].radius * 1.1f * layout.scale) return static_cast<int>(i);
    }
    return -1;
}

bool TouchControls::covers(float x, float y, const ScreenLayout& layout) const {
    if (!visible_) return false;
    return controlAt(x, y, layout) >= 0 || x < layout.point({kPadRight, 0}).x;
}

bool TouchControls::pressButton(float x, float y, const ScreenLayout& layout, const Input& input, PendingActions& out) {
    const int i = controlAt(x, y, layout);
    if (i < 0) return false;
    // Set even when no key is bound to the action: the press still counts as taken and the button
    // shows as pressed.
    pressed_ = i;
    const auto& keys = input.keysFor(controls()[static_cast<std::size_t>(i)].action);
    if (!keys.empty()) out.keys.push_back(keys.front());
    return true;
}

bool TouchControls::startLook(float x, float y, const ScreenLayout& layout) {
    if (!visible_ || x >= layout.point({kPadRight, 0}).x) return false;
    looking_ = true;
    // lookStart_ stays put for the painted ring, while lookLast_ follows the thumb.
    lookStart_ = lookLast_ = {x, y};
    return true;
}

void TouchControls::move(float x, float y, const ScreenLayout& layout, const UserSettings& settings, PendingActions& out) {
    if (!looking_) return;
    // Screen y runs down, look y up; in reference pixels so a drag turns as far at 4K.
    const Vec2 d{(x - lookLast_.x) / layout.scale, -(y - lookLast_.y) / layout.scale};
    // At scale 2, a drag 20 pixels right and 10 down gives d = (10, -5); invertY makes that (10,
    // 5), and a sensitivity of 0.5 adds (5, 2.5).
    out.look = out.look + Vec2{d.x, settings.invertY ? -d.y : d.y} * settings.mouseSensitivity;
    // Moving the reference point makes each call add only its own step, so several moves in one
    // frame sum up correctly.
    lookLast_ = {x, y};
}

void TouchControls::release() {
    pressed_ = -1;
    looking_ = false;
}

void TouchControls::paint(ImDrawList& list, const ScreenLayout& layout, const UiFonts& fonts, GlTextureCache& textures,
                          const SpriteLibrary* sprites) const {
    if (!visible_) return;
    const float s = layout.scale;
    const auto& all = controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Control& c = all[i];
        const Vec2 p = layout.point(centreOf(c));
        const float r = c.radius * s;
        const bool down = pressed_ == static_cast<int>(i);
        list.AddCircleFilled({p.x, p.y}, r, down ? theme::kTouchPressed : theme::kTouchFill, 48);
        // The radius is drawn in by half the stroke, so the ring's outer edge stays on the disc's
        // edge.
        list.AddCircle({p.x, p.y}, r - 1.5f * s, theme::kTouchRing, 48, std::max(3 * s, 1.5f));
        const TextureRef icon = c.icon && sprites ? sprites->find(c.icon) : nullptr;
        if (const unsigned id = textures.get(icon, false)) {
            // Half the icon's side: its corners lie at about 0.88 of the radius, inside the ring.
            const float h = r * 0.62f;
            list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), {p.x - h, p.y - h}, {p.x + h, p.y + h},
                          {0, 0}, {1, 1}, theme::rgba(255, 255, 255, 235));
        } else if (c.glyph[0] == '+' || c.glyph[0] == '-') {  // strokes read better than the font's signs
            const float h = r * 0.36f, t = std::max(5 * s, 2.0f);
            list.AddLine({p.x - h, p.y}, {p.x + h, p.y}, theme::rgba(255, 255, 255, 235), t);
            if (c.glyph[0] == '+') list.AddLine({p.x, p.y - h}, {p.x, p.y + h}, theme::rgba(255, 255, 255, 235), t);
        } else {
            TextStyle style;
            // Longer words such as FIRE and SCOPE need the smaller size to fit; R and II take the
            // large one.
            style.size = r * (std::char_traits<char>::length(c.glyph) > 2 ? 0.42f : 0.9f);
            drawText(list, fonts.text(style.size), {p.x - r, p.y - r, p.x + r, p.y + r}, c.glyph, style);
        }
    }
    if (looking_) {  // where the thumb went down, as a faint pad ring
        list.AddCircle({lookStart_.x, lookStart_.y}, 60 * s, theme::rgba(255, 255, 255, 70), 48, 3 * s);
        list.AddCircleFilled({lookLast_.x, lookLast_.y}, 26 * s, theme::rgba(255, 255, 255, 60), 32);
    }
}

}  // namespace orrin
