/*
 * Draws the scope mask, reticles, crosshair, zoom slider back, button icons, coin and lens glare
 * from formulas and puts them in a sprite library as textures. Each picture function makes a
 * Canvas, layers shapes on it from back to front and ends with finish(), which turns premultiplied
 * floats into straight-alpha bytes. The shape helpers hand paint() a box to visit and a coverage
 * function, a signed distance passed through edge(). Sizes are mostly fractions of the picture's
 * side, so the drawing scales with its size constant. registerBuiltinSprites() runs the picture
 * functions one after another; they share no state.
 */
#include "content/sprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orrin::content {

namespace {

// ---------------------------------------------------------------- a tiny painter
// Shapes are signed distance functions in pixels (negative inside), painted with a
// one-pixel soft edge so every picture is smooth at its own size.

struct Bounds {
    float x0, y0, x1, y1;
};

// Holds four floats per pixel, row by row from the top, with colour already multiplied by alpha.
// It starts fully clear, and each paint covers what came before, so the order of calls decides
// what is seen.
class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}
    float width() const { return static_cast<float>(w_); }
    float height() const { return static_cast<float>(h_); }

    // Composites `color` over what is there, weighted by coverage(x, y) in 0..1 at each
    // pixel centre (premultiplied).
    template <class Coverage>
    void paint(const Bounds& b, Coverage&& coverage, Color color) {
        // Clipping lets a shape run past the picture: posts() draws out to 1.5 times the side, and
        // the box here ends at the last column. Without it the index below would leave px_.
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y0))), y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Sampling half a pixel in, at the centre, keeps shapes symmetric. The clamp lets
                // coverage functions overshoot. Half coverage of a colour with alpha 0.6 gives a =
                // 0.3.
                const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * color.a;
                if (a <= 0) continue;
                float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
                p[0] = color.r * a + p[0] * (1 - a);
                p[1] = color.g * a + p[1] * (1 - a);
                p[2] = color.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
    }
    template <class Coverage>
    void paintAll(Coverage&& coverage, Color color) {
        paint({0, 0, width(), height()}, coverage, color);
    }

    // Straight-alpha bytes, as the interface blends them. Clear pixels take the
    // picture's mean colour, so smaller mipmap levels get no dark fringe.
    TextureRef finish(const std::string& name) const {
        // The sums are of premultiplied colour, so dividing by the summed alpha weights each pixel
        // by how opaque it is; faint edge pixels hardly shift the mean.
        float mean[3] = {0, 0, 0}, weight = 0;
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            for (int c = 0; c < 3; ++c) mean[c] += px_[i + c];
            weight += px_[i + 3];
        }
        auto t = makeTexture(name);
        t->width = w_;
        t->height = h_;
        t->rgba.resize(px_.size());
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes
        // first, since converting a float outside the byte's range is undefined.
        auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        const float clearRgb[3] = {weight > 0 ? mean[0] / weight : 0, weight > 0 ? mean[1] / weight : 0,
                                   weight > 0 ? mean[2] / weight : 0};
        // Plain pointers: stores through unsigned char may alias anything, vectors included.
        const float* in = px_.data();
        unsigned char* out = t->rgba.data();
        for (std::size_t i = 0, n = px_.size(); i < n; i += 4) {
            const float a = in[i + 3];
            const float inv = a > 0 ? 1 / a : 0;
            // Undoes the premultiplying: red stored as 0.25 at alpha 0.25 comes out as 255, with
            // the faintness left to the alpha byte.
            for (int c = 0; c < 3; ++c) out[i + c] = byte(a > 0 ? in[i + c] * inv : clearRgb[c]);
            out[i + 3] = byte(a);
        }
        return t;
    }

private:
    int w_, h_;
    std::vector<float> px_;
};

// Lengths here never overflow, so the plain root beats hypot.
float len(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// Turns a signed distance into coverage: 0.5 on the outline, 1 from soft / 2 inside, 0 from soft /
// 2 outside. With soft 4 the fade runs from -2 to 2 pixels. soft must not be 0.
float edge(float distance, float soft = 1.0f) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }
float smooth(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct P {
    float x, y;
};

// Projects p onto the line and clamps the foot to the segment, which is what gives strokes their
// round ends. From (0,0) to (10,0), the point (13,4) clamps to t = 1 and is 5 away. A segment of
// no length counts as the point a.
float segmentDistance(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return len(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void disc(Canvas& c, P at, float r, Color color) {
    c.paint({at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1},
            [=](float x, float y) { return edge(len(x - at.x, y - at.y) - r); }, color);
}

void ring(Canvas& c, P at, float r, float thickness, Color color) {
    const float e = r + thickness / 2 + 1;
    c.paint({at.x - e, at.y - e, at.x + e, at.y + e},
            [=](float x, float y) { return edge(std::abs(len(x - at.x, y - at.y) - r) - thickness / 2); }, color);
}

// A stroke with round ends.
void line(Canvas& c, P a, P b, float thickness, Color color) {
    const float e = thickness / 2 + 1;
    c.paint({std::min(a.x, b.x) - e, std::min(a.y, b.y) - e, std::max(a.x, b.x) + e, std::max(a.y, b.y) + e},
            [=](float x, float y) { return edge(segmentDistance({x, y}, a, b) - thickness / 2); }, color);
}

void roundedBox(Canvas& c, P centre, float halfW, float halfH, float radius, Color color) {
    c.paint({centre.x - halfW - 1, centre.y - halfH - 1, centre.x + halfW + 1, centre.y + halfH + 1},
            [=](float x, float y) {
                // qx and qy are measured from the centre of the nearest corner's circle, so the
                // radius lies within the half sizes and should not exceed them. With half sizes 20
                // and 10 and radius 4, the point 20 to the right gives qx = 4, qy = -6 and
                // distance 4 + 0 - 4 = 0, on the outline.
                const float qx = std::abs(x - centre.x) - halfW + radius, qy = std::abs(y - centre.y) - halfH + radius;
                const float outside = len(std::max(qx, 0.0f), std::max(qy, 0.0f));
                return edge(outside + std::min(std::max(qx, qy), 0.0f) - radius);
            },
            color);
}

// A convex polygon, corners in either winding.
void polygon(Canvas& c, std::vector<P> pts, Color color) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const P& p = pts[i];
        const P& q = pts[(i + 1) % pts.size()];
        area += p.x * q.y - q.x * p.y;
        b = {std::min(b.x0, p.x) - 1, std::min(b.y0, p.y) - 1, std::max(b.x1, p.x) + 1, std::max(b.y1, p.y) + 1};
    }
    // The side test below is negative inside only when the signed area is positive, so the other
    // winding is turned round; otherwise the inside would count as outside.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    c.paint(b,
            [pts](float x, float y) {
                float d = -1e9f;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    const P& p = pts[i];
                    const P& q = pts[(i + 1) % pts.size()];
                    const float ex = q.x - p.x, ey = q.y - p.y, length = len(ex, ey);
                    // Distance to each side's line, the largest deciding: the centre of a square
                    // 10 wide gives -5. This holds for convex shapes only, and two equal corners
                    // in a row would make length 0.
                    d = std::max(d, ((x - p.x) * ey - (y - p.y) * ex) / length);
                }
                return edge(d);
            },
            color);
}

constexpr Color kInk{0.02f, 0.02f, 0.02f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGlowRed{0.95f, 0.12f, 0.05f, 1};

// ---------------------------------------------------------------- the pictures

TextureRef scopeMask() {
    const int s = kScopeMaskSize;
    Canvas c(s, s);
    // In fractions of the side, the view is clear out to 0.33, darkens to 0.35 at 0.44 and turns
    // fully black by 0.47; the corners stay black.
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
    const float s = c.width(), m = s / 2;
    line(c, {0, m}, {s, m}, thickness, kInk);
    line(c, {m, 0}, {m, s}, thickness, kInk);
}

// Heavy posts from the rim in to `inner` from the centre.
void posts(Canvas& c, float inner, float thickness) {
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
    disc(c, {m, m}, s * 0.008f, kGlowRed);
    return c.finish("Reticle1");
}

TextureRef chevronReticle() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    line(c, {0, m}, {s, m}, s * 0.004f, kInk);
    line(c, {m, m + s * 0.05f}, {m, s}, s * 0.004f, kInk);
    // Hold-over marks below the aiming point, narrowing with range.
    for (int i = 1; i <= 4; ++i) {
        const float y = m + i * s * 0.06f, half = s * (0.05f - i * 0.007f);
        line(c, {m - half, y}, {m + half, y}, s * 0.004f, kInk);
    }
    const float arm = s * 0.045f;
    line(c, {m, m}, {m - arm, m + arm}, s * 0.008f, kGlowRed);
    line(c, {m, m}, {m + arm, m + arm}, s * 0.008f, kGlowRed);
    return c.finish("Reticle2");
}

TextureRef crosshair() {
    const float s = kCrosshairSize, m = s / 2, gap = s * 0.09f, len = s * 0.34f;
    Canvas c(kCrosshairSize, kCrosshairSize);
    // The first pass draws a darker, wider copy, the second the white cross over it. grow is in
    // pixels, so the outline shows 1.25 on each side at any size.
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
    roundedBox(c, {m, h / 2}, w * 0.42f - 3, h / 2 - 5, w * 0.42f - 3, {0.12f, 0.13f, 0.14f, 0.5f});
    line(c, {m, h * 0.16f}, {m, h * 0.84f}, w * 0.04f, {1, 1, 1, 0.5f});
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks run from 0.16 to 0.16 + 0.68 = 0.84 of the height, the rail's own ends;
        // numbers 0, 5 and 10 are longer. Change the rail and the step together.
        const float y = h * (0.16f + 0.068f * i), half = w * (i % 5 == 0 ? 0.2f : 0.11f);
        line(c, {m - half, y}, {m + half, y}, w * 0.025f, {1, 1, 1, 0.75f});
    }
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
    const float start = 0.35f, end = 2 * mathf::kPi - 0.5f;  // radians, clockwise on screen
    Canvas c(kIconSize, kIconSize);
    c.paintAll(
        [=](float x, float y) {
            // atan2 gives -pi to pi; shifting the negative half makes the angle run from 0 to 2
            // pi, comparable with start and end.
            float a = std::atan2(y - m, x - m);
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
    // The point lies a head's length ahead of the arc's end, and the two base corners a fifth of
    // that behind it, so the triangle overlaps the stroke without a seam.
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
    const float s = kIconSize, m = s * 0.45f;
    Canvas c(kIconSize, kIconSize);
    // White goes down first and the thinner red on top, so a white wall is left around the column
    // and the bulb: 0.13 against 0.08 in the bulb's radius.
    line(c, {m, s * 0.18f}, {m, s * 0.62f}, s * 0.13f, kWhite);
    disc(c, {m, s * 0.73f}, s * 0.13f, kWhite);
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
    // Moved up by 0.01, the lighter face leaves a rim of 0.02 at the top and 0.04 at the bottom,
    // which reads as thickness.
    disc(c, {m, m - s * 0.01f}, s * 0.43f, Color::fromBytes(250, 196, 52));
    ring(c, {m, m}, s * 0.34f, s * 0.025f, Color::fromBytes(205, 140, 30));
    // A five-pointed star: the inner pentagon and one triangle per point.
    std::vector<P> inner, outer;
    for (int i = 0; i < 5; ++i) {
        // With y downwards, -pi/2 puts the first point straight up; each inner corner is turned 36
        // degrees further, halfway to the next point.
        const float a = -mathf::kPi / 2 + i * 2 * mathf::kPi / 5;
        outer.push_back({m + s * 0.24f * std::cos(a), m + s * 0.24f * std::sin(a)});
        const float b = a + mathf::kPi / 5;
        inner.push_back({m + s * 0.1f * std::cos(b), m + s * 0.1f * std::sin(b)});
    }
    const Color star = Color::fromBytes(214, 150, 30);
    polygon(c, inner, star);
    // Point i stands between inner corners i - 1 and i; adding 4 before the modulo gives 4 for i =
    // 0 instead of -1. polygon() takes convex shapes only, hence the pieces.
    for (int i = 0; i < 5; ++i) polygon(c, {inner[(i + 4) % 5], outer[i], inner[i]}, star);
    c.paintAll([=](float x, float y) { return 0.35f * edge(len(x - m * 0.78f, y - m * 0.62f) - s * 0.08f, s * 0.08f); },
               kWhite);
    return c.finish("IconCoin");
}

TextureRef lensGlare() {
    const float s = kReticleSize, m = s / 2;
    Canvas c(kReticleSize, kReticleSize);
    c.paintAll(
        [=](float x, float y) {
            const float d = len(x - m, y - m) / s;
            return 0.16f * std::exp(-d * d / 0.02f);
        },
        {0.85f, 0.92f, 1, 1});
    c.paintAll([=](float x, float y) { return 0.1f * std::exp(-std::pow((y - m) / (s * 0.008f), 2.0f) - std::pow((x - m) / (s * 0.3f), 2.0f)); },
               kWhite);
    c.paintAll(
        [=](float x, float y) {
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

// Stores each picture under the name given to finish(), so that string is also the library key; a
// new picture has to join this list to be registered.
void registerBuiltinSprites(SpriteLibrary& library) {
    for (TextureRef (*make)() : {scopeMask, milDotReticle, duplexReticle, chevronReticle, crosshair, zoomSliderBack,
                                 iconFire, iconScope, iconReload, iconPause, iconThermal, iconCoin, lensGlare}) {
        TextureRef t = make();
        library.add(t->name, t);
    }
}

}  // namespace orrin::content
