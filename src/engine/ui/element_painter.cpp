/*
 * Paints one interface element at a time into an ImGui draw list. paintElement applies the
 * element's clip, then hands its component to the painter for its kind. Nothing is kept between
 * calls: each painter takes scale, textures, fonts and pointer state from the PaintContext, and
 * reads hover, press and drag looks from ElementPointer. A button's look is shared out, so its
 * picture takes the tint, its label follows the press, and the plain panel is drawn just when the
 * button has no Image. Draw order matters throughout, since later shapes cover earlier ones.
 */
#include "engine/ui/element_painter.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/gl/gl_texture_cache.h"
#include "engine/ui/element_pointer.h"
#include "engine/ui/text_painter.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_theme.h"
#include "platform/ui.h"

namespace orrin {

namespace {

// The button whose look a picture or a text takes on: one on the same object, or
// for a text also one on its parent (a button's label).
const Button* owningButton(const Component& c, bool orParent) {
    // Tested first because both lookups below go through the object the component sits on.
    if (!c.hasObject()) return nullptr;
    if (const Button* b = c.getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (!orParent) return nullptr;
    const GameObject* parent = c.gameObject().transform().parent();
    const Button* b = parent ? parent->getComponent<Button>() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// Press is tested before hover, since a held button is usually under the pointer too. A disabled
// button keeps tint 1; paintImage dims it through alpha instead.
float tintOf(const Button& b, const ElementPointer& p) {
    if (!b.interactable) return 1;
    if (p.pressed(&b)) return theme::kPressedTint;
    if (p.hovered(&b)) return theme::kHoverTint;
    return 1;
}

// Light added on top (the shine), instead of painted over.
void additiveBlend(const ImDrawList*, const ImDrawCmd*) { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); }

// A slanted light band across the picture at "_TimeController", "_Width" wide. With a
// texture the band is the picture itself added over it, so only its opaque part
// lights up.
void paintShine(const Material& m, const PixelRect& r, unsigned texture, const PaintContext& ctx) {
    // _Width is a share of the picture's width. For a 200 x 100 picture at x 0 with _Width 0.2 and
    // _TimeController 0.5, centre is 100, half 20 and slant 35, so the band's top edge runs from
    // 115 to 155 and its bottom edge from 45 to 85.
    const float width = m.getFloat("_Width");
    if (width <= 0 || r.width() <= 0 || r.height() <= 0) return;
    const float centre = r.x0 + r.width() * m.getFloat("_TimeController");
    const float half = r.width() * width / 2, slant = r.height() * 0.35f;
    const ImVec2 p[4] = {{centre - half + slant, r.y0}, {centre + half + slant, r.y0}, {centre + half - slant, r.y1},
                         {centre - half - slant, r.y1}};
    // The slant pushes corners past the sides of the picture, so the band is cut to the rect,
    // within whatever clip is already in force.
    ctx.list.PushClipRect({r.x0, r.y0}, {r.x1, r.y1}, true);
    if (texture) {
        const auto uv = [&](ImVec2 q) { return ImVec2{(q.x - r.x0) / r.width(), (q.y - r.y0) / r.height()}; };
        // The list only records this callback; it runs when the list is rendered, just before the
        // quad. The reset after the quad is needed, or everything drawn later would be added as
        // light too.
        ctx.list.AddCallback(additiveBlend, nullptr);
        ctx.list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), p[0], p[1], p[2], p[3],
                              uv(p[0]), uv(p[1]), uv(p[2]), uv(p[3]), theme::rgba(255, 255, 255, 80));
        ctx.list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    } else {
        ctx.list.AddQuadFilled(p[0], p[1], p[2], p[3], theme::rgba(255, 255, 255, 70));
    }
    ctx.list.PopClipRect();
}

void paintImage(const Image& img, const PixelRect& r, const PaintContext& ctx) {
    // Fill cuts the picture rather than squeezing it: width and texture coordinate shrink
    // together, so 0.25 shows the left quarter at its normal proportions.
    const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || img.color.a <= 0) return;
    float tint = 1, alpha = 1;
    if (const Button* b = owningButton(img, false)) {
        tint = tintOf(*b, ctx.pointer);
        alpha = b->interactable ? 1 : theme::kDisabledAlpha;
    }
    const ImU32 col = toImColor(img.color, tint, alpha);
    TextureRef picture = img.texture;
    // A texture set directly wins; the sprite name is looked up only without one, and only when
    // there is a library.
    if (!picture && !img.sprite.empty() && ctx.sprites) picture = ctx.sprites->find(img.sprite);
    const ImVec2 p0{r.x0, r.y0}, p1{r.x0 + r.width() * fill, r.y1};
    const unsigned id = ctx.textures.get(picture, false);
    if (id)
        ctx.list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), p0, p1, {0, 0}, {fill, 1}, col);
    else
        ctx.list.AddRectFilled(p0, p1, col);
    // Comes after the picture because the band lights what is already there. An id of 0 selects
    // the plain white band.
    if (img.material) paintShine(*img.material, r, id, ctx);
}

void paintButton(const Button& b, const PixelRect& r, const PaintContext& ctx) {
    if (b.getComponent<Image>()) return;  // its own picture shows the states
    const float s = ctx.layout.scale;
    ImU32 col = theme::kAccent;
    if (!b.interactable)
        col = theme::kDisabled;
    else if (ctx.pointer.pressed(&b))
        col = theme::kAccentPressed;
    else if (ctx.pointer.hovered(&b))
        col = theme::kAccentHover;
    // Moves the panel down while held. paintText uses the same 2 * s for the label, so change both
    // together or the text slides on its button.
    const float drop = ctx.pointer.pressed(&b) ? 2 * s : 0;
    // The corner radius grows with height up to a cap: at scale 1, a height of 40 gives 14, while
    // 80 would give 28 and is held at 18.
    paintPanel(ctx.list, {r.x0, r.y0 + drop, r.x1, r.y1 + drop}, col, std::min(r.height() * 0.35f, 18 * s), s);
}

void paintText(const Text& t, const PixelRect& r, const PaintContext& ctx) {
    const float s = ctx.layout.scale;
    TextStyle style;
    // The scaled size is used both to choose the font and to draw, so glyphs are picked for the
    // size they appear at.
    style.size = static_cast<float>(t.fontSize) * s;
    style.alignX = t.alignment == Text::Align::Left ? 0.0f : t.alignment == Text::Align::Right ? 1.0f : 0.5f;
    float alpha = 1, drop = 0;
    if (const Button* b = owningButton(t, true)) {
        alpha = b->interactable ? 1 : 0.6f;
        if (ctx.pointer.pressed(b)) drop = 2 * s;
    }
    style.color = toImColor(t.color, 1, alpha);
    drawText(ctx.list, ctx.fonts.text(style.size), {r.x0, r.y0 + drop, r.x1, r.y1 + drop}, t.text, style);
}

void paintSlider(const Slider& sl, const PixelRect& r, const PaintContext& ctx) {
    const float s = ctx.layout.scale;
    // A drag's value reaches the slider only when the pending actions are applied between frames,
    // so the dragged value is preferred to keep the handle under the pointer.
    const float value = ctx.pointer.dragValue(&sl).value_or(sl.value());
    // Equal bounds would divide by zero, so the handle rests at the start. Otherwise a value of 15
    // between 10 and 30 gives 0.25.
    const float t = sl.minValue == sl.maxValue ? 0 : std::clamp((value - sl.minValue) / (sl.maxValue - sl.minValue), 0.0f, 1.0f);
    // ElementPointer::drag builds its track from the same two calls. Both must agree, or the
    // handle would sit away from where the pointer puts it.
    const Track track = trackOf(r, sliderInset(r));
    const float bar = std::max(track.thickness * 0.28f, 3 * s), knob = track.thickness * 0.42f;
    const float at = track.start + (track.end - track.start) * t;
    // Takes the two ends in either order, because a track may run towards smaller coordinates, and
    // sorts them into a proper rect.
    auto span = [&](float from, float to, float half) {
        return track.vertical ? PixelRect{track.cross - half, std::min(from, to), track.cross + half, std::max(from, to)}
                              : PixelRect{std::min(from, to), track.cross - half, std::max(from, to), track.cross + half};
    };
    const PixelRect whole = span(track.start, track.end, bar / 2), filled = span(track.start, at, bar / 2);
    const float alpha = sl.interactable ? 1 : theme::kDisabledAlpha;
    ctx.list.AddRectFilled({whole.x0, whole.y0}, {whole.x1, whole.y1}, theme::kTrack, bar / 2);
    ctx.list.AddRectFilled({filled.x0, filled.y0}, {filled.x1, filled.y1}, sl.interactable ? theme::kAccent : theme::kDisabled, bar / 2);
    const ImVec2 centre = track.vertical ? ImVec2{track.cross, at} : ImVec2{at, track.cross};
    ctx.list.AddCircleFilled({centre.x, centre.y + 2 * s}, knob, theme::kShadow, 32);
    ctx.list.AddCircleFilled(centre, knob, theme::fade(theme::kHandle, alpha), 32);
    ctx.list.AddCircle(centre, knob * 0.55f, sl.interactable ? theme::kAccent : theme::kDisabled, 32, std::max(2 * s, 1.5f));
}

void paintScrollbar(const Scrollbar& sb, const PixelRect& r, const PaintContext& ctx) {
    const bool vertical = r.height() > r.width();
    const float thick = vertical ? r.width() : r.height();
    ctx.list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, theme::kTrack, thick / 2);
    const float length = vertical ? r.height() : r.width();
    // The handle is at least as long as the bar is thick, so a very small size still leaves
    // something to grab.
    const float handle = std::max(length * std::clamp(sb.size, 0.0f, 1.0f), thick);
    const float t = ctx.pointer.dragValue(&sb).value_or(sb.value());
    // Only the length not covered by the handle is travelled: with length 400 and handle 100, a
    // value of 0.5 gives an offset of 150.
    const float from = (length - handle) * t, pad = thick * 0.15f;
    // A vertical bar counts from the bottom, so value 0 puts the handle at the lower end, although
    // y runs down.
    const PixelRect h = vertical ? PixelRect{r.x0 + pad, r.y1 - from - handle + pad, r.x1 - pad, r.y1 - from - pad}
                                 : PixelRect{r.x0 + from + pad, r.y0 + pad, r.x0 + from + handle - pad, r.y1 - pad};
    // The drag is asked about as well, so the highlight stays when the pointer slides off the bar.
    const bool active = ctx.pointer.hovered(&sb) || ctx.pointer.dragValue(&sb);
    ctx.list.AddRectFilled({h.x0, h.y0}, {h.x1, h.y1}, active ? theme::kAccent : theme::rgba(220, 222, 226, 200), (thick - 2 * pad) / 2);
}

}  // namespace

// Tint scales the colour channels and leaves alpha alone. Clamping keeps a brightening tint in
// range: 0.8 times 1.5 becomes 1, not 1.2.
ImU32 toImColor(const Color& c, float tint, float alphaScale) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r * tint, 0.0f, 1.0f), std::clamp(c.g * tint, 0.0f, 1.0f),
                                           std::clamp(c.b * tint, 0.0f, 1.0f), std::clamp(c.a * alphaScale, 0.0f, 1.0f)});
}

// Painted from back to front: shadow, body, highlight, rim. The rim is at least one pixel wide, so
// it survives small scales.
void paintPanel(ImDrawList& list, const PixelRect& r, ImU32 color, float rounding, float scale) {
    list.AddRectFilled({r.x0, r.y0 + 3 * scale}, {r.x1, r.y1 + 3 * scale}, theme::kShadow, rounding);
    list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, color, rounding);
    // A light upper half and a dark rim give the panel some body.
    list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y0 + r.height() * 0.5f}, theme::rgba(255, 255, 255, 40), rounding,
                       ImDrawFlags_RoundCornersTop);
    list.AddRect({r.x0, r.y0}, {r.x1, r.y1}, theme::rgba(0, 0, 0, 90), rounding, 0, std::max(1.5f * scale, 1.0f));
}

void paintElement(const UiElement& e, const PaintContext& ctx) {
    if (e.clip) {
        ctx.list.PushClipRect({e.clip->x0, e.clip->y0}, {e.clip->x1, e.clip->y1}, true);
        // The copy without a clip makes the second call take the switch below, so the recursion
        // goes one level deep and the push and pop stay paired whichever painter runs.
        UiElement inner = e;
        inner.clip.reset();
        paintElement(inner, ctx);
        ctx.list.PopClipRect();
        return;
    }
    // The casts are unchecked: kind must name the real type of the component.
    switch (e.kind) {
        case UiElement::Kind::Image: return paintImage(static_cast<const Image&>(*e.component), e.rect, ctx);
        case UiElement::Kind::Text: return paintText(static_cast<const Text&>(*e.component), e.rect, ctx);
        case UiElement::Kind::Button: return paintButton(static_cast<const Button&>(*e.component), e.rect, ctx);
        case UiElement::Kind::Slider: return paintSlider(static_cast<const Slider&>(*e.component), e.rect, ctx);
        case UiElement::Kind::Scrollbar: return paintScrollbar(static_cast<const Scrollbar&>(*e.component), e.rect, ctx);
        case UiElement::Kind::ScrollArea: return;
    }
}

}  // namespace orrin
