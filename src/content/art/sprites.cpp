/*
 * Paints the scope, crosshair, slider, icon and glare pictures, each in a function of its own that
 * starts a Canvas, layers shapes on it and returns the finished texture. registerBuiltinSprites
 * runs these makers and files each texture under the name it was finished with. Most measures are
 * fractions of the canvas side, so a picture keeps its proportions when its size constant changes.
 * Shapes are composited in call order, so moving a call can hide a detail.
 */
#include "content/art/sprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/sprite_painter.h"

namespace orrin::content {

namespace {

using namespace paint;

constexpr Color kGlowRed{0.95f, 0.12f, 0.05f, 1};

// ---------------------------------------------------------------- the pictures

TextureRef scopeMask() {
    const int s = kScopeMaskSize;
    Canvas c(s, s);
    // At 1024 pixels the view is clear out to about 338 from the centre, darkens to 35 per cent at
    // about 451 and is fully black from about 481.
    const float r = s * 0.47f, soft = s * 0.03f, shade = s * 0.14f;
    c.paintAll(
        [=](float x, float y) {
            const float d = len(x - s / 2.0f, y - s / 2.0f);
            // The hole's soft rim, and the lens darkening towards it.
            return std::max(smooth(r - soft, r, d), 0.35f * smooth(r - shade, r - soft, d));
        },
        Color::black());
    return c.finish("ScopeMask");
}

// Thin cross through the centre of a reticle.
void crossLines(Canvas& c, float thickness) {
    // On an even canvas the centre falls on the border between two pixels, so both lines come out
    // symmetrical.
    const float s = c.width(), m = s / 2;
    line(c, {0, m}, {s, m}, thickness, kInk);
    line(c, {m, 0}, {m, s}, thickness, kInk);
}

// Heavy posts from the rim in to `inner` from the centre.
void posts(Canvas& c, float inner, float thickness) {
    // The outer end lies past the picture, where paint clips it, so only the inner end shows its
    // round cap.
    const float s = c.width(), m = s / 2;
    for (const P dir : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}})
        line(c, {m + dir.x * inner, m + dir.y * inner}, {m + dir.x * s, m + dir.y * s}, thickness, kInk);
}

TextureRef milDotReticle() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    crossLines(c, s * 0.004f);
    posts(c, s * 0.36f, s * 0.016f);
    for (int i = 1; i <= 8; ++i) {
        // Dots stand 20.48 pixels apart at 512. The eighth reaches 0.327 of the side from the
        // centre, while the posts' caps begin at 0.352, so the two never touch.
        const float o = i * s * 0.04f;
        for (const P dir : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}}) disc(c, {m + dir.x * o, m + dir.y * o}, s * 0.007f, kInk);
    }
    return c.finish("Reticle0");
}

TextureRef duplexReticle() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    crossLines(c, s * 0.004f);
    posts(c, s * 0.18f, s * 0.024f);
    // Painted last, so the red dot lies over the cross instead of being cut by it.
    disc(c, {m, m}, s * 0.008f, kGlowRed);
    return c.finish("Reticle1");
}

TextureRef chevronReticle() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    line(c, {0, m}, {s, m}, s * 0.004f, kInk);
    // The upright starts below the centre, which leaves the view above the aiming point free and
    // makes room for the chevron.
    line(c, {m, m + s * 0.05f}, {m, s}, s * 0.004f, kInk);
    // Hold-over marks below the aiming point, narrowing with range.
    for (int i = 1; i <= 4; ++i) {
        // The first mark is 30.7 pixels below the centre with a half width of 22; the fourth is
        // 122.9 below with a half width of 11.3.
        const float y = m + i * s * 0.06f, half = s * (0.05f - i * 0.007f);
        line(c, {m - half, y}, {m + half, y}, s * 0.004f, kInk);
    }
    const float arm = s * 0.045f;
    // Both arms start at the exact centre, so the chevron's tip is the aiming point.
    line(c, {m, m}, {m - arm, m + arm}, s * 0.008f, kGlowRed);
    line(c, {m, m}, {m + arm, m + arm}, s * 0.008f, kGlowRed);
    return c.finish("Reticle2");
}

TextureRef crosshair() {
    // The local len is the arm's outer end and hides the painter's len function in this body.
    const float s = kCrosshairSize, m = s / 2, gap = s * 0.09f, len = s * 0.34f;
    Canvas c(kCrosshairSize, kCrosshairSize);
    // The first pass is a translucent black outline, the second the white cross on top. Growing
    // the thickness by 2.5 shows 1.25 pixels on each side, and the disc takes half of it because
    // its size is a radius.
    for (const auto& [color, grow] : {std::pair{Color{0, 0, 0, 0.6f}, 2.5f}, std::pair{kWhite, 0.0f}}) {
        for (const P dir : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}})
            line(c, {m + dir.x * gap, m + dir.y * gap}, {m + dir.x * len, m + dir.y * len}, s * 0.03f + grow, color);
        disc(c, {m, m}, s * 0.02f + grow / 2, color);
    }
    return c.finish("Crosshair");
}

TextureRef zoomSliderBack() {
    const float w = kZoomSliderWidth, h = kZoomSliderHeight, m = w / 2;
    Canvas c(kZoomSliderWidth, kZoomSliderHeight);
    roundedBox(c, {m, h / 2}, w * 0.42f, h / 2 - 2, w * 0.42f, {0, 0, 0, 0.45f});
    // The inner box is 3 pixels smaller all round, which leaves a darker rim. Its radius equals
    // its half width, so the ends are half circles.
    roundedBox(c, {m, h / 2}, w * 0.42f - 3, h / 2 - 5, w * 0.42f - 3, {0.12f, 0.13f, 0.14f, 0.5f});
    line(c, {m, h * 0.16f}, {m, h * 0.84f}, w * 0.04f, {1, 1, 1, 0.5f});
    for (int i = 0; i <= 10; ++i) {
        // Eleven marks span the track exactly: 0.16 + 0.068 * 10 = 0.84. Marks 0, 5 and 10 are the
        // long ones.
        const float y = h * (0.16f + 0.068f * i), half = w * (i % 5 == 0 ? 0.2f : 0.11f);
        line(c, {m - half, y}, {m + half, y}, w * 0.025f, {1, 1, 1, 0.75f});
    }
    // A plus at the top end and a minus at the bottom.
    const float sign = w * 0.12f, top = h * 0.07f, bottom = h * 0.93f, t = w * 0.045f;
    line(c, {m - sign, top}, {m + sign, top}, t, kWhite);
    line(c, {m, top - sign}, {m, top + sign}, t, kWhite);
    line(c, {m - sign, bottom}, {m + sign, bottom}, t, kWhite);
    return c.finish("ZoomSliderBack");
}

TextureRef iconFire() {  // a cartridge
    const float s = kIconSize, m = s / 2;
    Canvas c(kIconSize, kIconSize);
    polygon(c, {{m - s * 0.12f, s * 0.36f}, {m, s * 0.1f}, {m + s * 0.12f, s * 0.36f}}, kWhite);
    disc(c, {m, s * 0.3f}, s * 0.095f, kWhite);
    roundedBox(c, {m, s * 0.58f}, s * 0.12f, s * 0.22f, s * 0.02f, kWhite);
    roundedBox(c, {m, s * 0.85f}, s * 0.15f, s * 0.045f, s * 0.02f, kWhite);
    // Black at 35 per cent over opaque white leaves a grey of 0.65 with full alpha, so the groove
    // shows as a darker shade of whatever tint the Image applies.
    line(c, {m - s * 0.12f, s * 0.42f}, {m + s * 0.12f, s * 0.42f}, s * 0.025f, {0, 0, 0, 0.35f});
    return c.finish("IconFire");
}

TextureRef iconScope() {
    const float s = kIconSize, m = s / 2;
    Canvas c(kIconSize, kIconSize);
    ring(c, {m, m}, s * 0.32f, s * 0.07f, kWhite);
    for (const P dir : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}})
        line(c, {m + dir.x * s * 0.1f, m + dir.y * s * 0.1f}, {m + dir.x * s * 0.44f, m + dir.y * s * 0.44f}, s * 0.035f, kWhite);
    disc(c, {m, m}, s * 0.03f, kWhite);
    return c.finish("IconScope");
}

TextureRef iconReload() {  // an arrow running round
    const float s = kIconSize, m = s / 2, r = s * 0.3f, t = s * 0.08f;
    // Screen y points down, so a growing angle runs clockwise. The arc covers about 20 to 331
    // degrees, and the gap left over makes room for the arrow head.
    const float start = 0.35f, end = 2 * mathf::kPi - 0.5f;  // radians, clockwise on screen
    Canvas c(kIconSize, kIconSize);
    c.paintAll(
        [=](float x, float y) {
            float a = std::atan2(y - m, x - m);
            // atan2 gives -pi to pi; moving the negative half up lets one range test cover the
            // whole arc.
            if (a < 0) a += 2 * mathf::kPi;
            const float d = std::abs(len(x - m, y - m) - r) - t / 2;
            if (a >= start && a <= end) return edge(d);
            // Round cap at the tail.
            return edge(len(x - (m + r * std::cos(start)), y - (m + r * std::sin(start))) - t / 2);
        },
        kWhite);
    const P tip{m + r * std::cos(end), m + r * std::sin(end)};
    const P along{-std::sin(end), std::cos(end)}, out{std::cos(end), std::sin(end)};  // direction of travel, outward
    const float head = s * 0.13f;
    // The point lies one head length beyond the arc's end along its travel. The two back corners
    // sit a fifth of that behind the end, so the head overlaps the band without a seam.
    polygon(c, {{tip.x + along.x * head, tip.y + along.y * head},
                {tip.x + out.x * head - along.x * head * 0.2f, tip.y + out.y * head - along.y * head * 0.2f},
                {tip.x - out.x * head - along.x * head * 0.2f, tip.y - out.y * head - along.y * head * 0.2f}},
            kWhite);
    return c.finish("IconReload");
}

TextureRef iconPause() {
    const float s = kIconSize, m = s / 2;
    Canvas c(kIconSize, kIconSize);
    roundedBox(c, {m - s * 0.13f, m}, s * 0.075f, s * 0.27f, s * 0.04f, kWhite);
    roundedBox(c, {m + s * 0.13f, m}, s * 0.075f, s * 0.27f, s * 0.04f, kWhite);
    return c.finish("IconPause");
}

TextureRef iconThermal() {  // a thermometer with heat marks
    // Set left of the middle so the heat marks on the right have room.
    const float s = kIconSize, m = s * 0.45f;
    Canvas c(kIconSize, kIconSize);
    line(c, {m, s * 0.18f}, {m, s * 0.62f}, s * 0.13f, kWhite);
    disc(c, {m, s * 0.73f}, s * 0.13f, kWhite);
    // The red column and bulb are narrower than the white ones and follow them, leaving a white
    // outline.
    line(c, {m, s * 0.35f}, {m, s * 0.7f}, s * 0.05f, {0.9f, 0.25f, 0.1f, 1});
    disc(c, {m, s * 0.73f}, s * 0.08f, {0.9f, 0.25f, 0.1f, 1});
    for (int i = 0; i < 3; ++i) {
        const float y = s * (0.24f + 0.11f * i);
        line(c, {m + s * 0.14f, y}, {m + s * (i == 1 ? 0.3f : 0.24f), y}, s * 0.035f, kWhite);
    }
    return c.finish("IconThermal");
}

TextureRef iconCoin() {
    const float s = kIconSize, m = s / 2;
    Canvas c(kIconSize, kIconSize);
    disc(c, {m, m}, s * 0.46f, Color::fromBytes(196, 128, 22));
    disc(c, {m, m - s * 0.01f}, s * 0.43f, Color::fromBytes(250, 196, 52));
    ring(c, {m, m}, s * 0.34f, s * 0.025f, Color::fromBytes(205, 140, 30));
    // A five-pointed star: the inner pentagon and one triangle per point.
    std::vector<P> inner, outer;
    for (int i = 0; i < 5; ++i) {
        // Minus a quarter turn is straight up, as y points down. The tips follow every 72 degrees,
        // with an inner corner 36 degrees after each.
        const float a = -mathf::kPi / 2 + i * 2 * mathf::kPi / 5;
        outer.push_back({m + s * 0.24f * std::cos(a), m + s * 0.24f * std::sin(a)});
        const float b = a + mathf::kPi / 5;
        inner.push_back({m + s * 0.1f * std::cos(b), m + s * 0.1f * std::sin(b)});
    }
    const Color star = Color::fromBytes(214, 150, 30);
    polygon(c, inner, star);
    // Polygon takes convex shapes only, so each point is a separate triangle. Tip i sits between
    // inner corners i - 1 and i; for i = 0 the index (0 + 4) % 5 wraps to corner 4.
    for (int i = 0; i < 5; ++i) polygon(c, {inner[(i + 4) % 5], outer[i], inner[i]}, star);
    // The highlight is at full strength within 0.04 of the side from its centre and gone at 0.12,
    // which keeps it well inside the coin.
    c.paintAll([=](float x, float y) { return 0.35f * edge(len(x - m * 0.78f, y - m * 0.62f) - s * 0.08f, s * 0.08f); },
               kWhite);
    return c.finish("IconCoin");
}

TextureRef lensGlare() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    c.paintAll(
        [=](float x, float y) {
            // Dividing by the side makes the falloff independent of size: the glow drops to 1/e at
            // about 0.14 of the side, and its peak alpha is just 0.16.
            const float d = len(x - m, y - m) / s;
            return 0.16f * std::exp(-d * d / 0.02f);
        },
        {0.85f, 0.92f, 1, 1});
    // A flat streak: 1/e is reached about 4 pixels above or below the centre but 154 to either
    // side.
    c.paintAll([=](float x, float y) { return 0.1f * std::exp(-std::pow((y - m) / (s * 0.008f), 2.0f) - std::pow((x - m) / (s * 0.3f), 2.0f)); },
               kWhite);
    c.paintAll(
        [=](float x, float y) {
            // Distance from a circle of 0.33 of the side, which gives a faint halo instead of a
            // filled disc.
            const float d = std::abs(len(x - m, y - m) - s * 0.33f) / s;
            return 0.07f * std::exp(-d * d / 0.0004f);
        },
        {0.55f, 0.8f, 1, 1});
    c.paintAll(
        [=](float x, float y) {
            const float d = len(x - s * 0.72f, y - s * 0.7f) - s * 0.05f;
            return 0.08f * edge(d, s * 0.02f);
        },
        {1, 0.78f, 0.45f, 1});
    return c.finish("LensGlare");
}

}  // namespace

void registerBuiltinSprites(SpriteLibrary& library) {
    // A new picture must be added to this list as well; a maker that is not in it is never run.
    for (TextureRef (*make)() : {scopeMask, milDotReticle, duplexReticle, chevronReticle, crosshair, zoomSliderBack,
                                 iconFire, iconScope, iconReload, iconPause, iconThermal, iconCoin, lensGlare}) {
        TextureRef t = make();
        library.add(t->name, t);
    }
}

}  // namespace orrin::content
