/*
 * Paints the menus' pictures in code and puts them into a sprite library. Each picture function
 * makes its own Canvas, lays shapes on it from back to front, and returns the finished texture;
 * registration then runs them all and files each under its texture's name. Coordinates are pixels
 * with y growing downwards, so a smaller y is higher up. Soft shapes are painted through functions
 * that give a coverage for each pixel, often from a signed distance that is negative inside the
 * shape.
 */
#include "content/art/menu_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/sprite_painter.h"
#include "content/art/sprites.h"

namespace orrin::content {

namespace {

using namespace paint;

// Icon shapes are given as fractions of the side, so they scale with kIconSize.
constexpr float kS = kIconSize, kM = kIconSize / 2.0f;

// Declared ahead because levelTile() uses it before its definition.
float boxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius);

TextureRef iconPlay() {
    Canvas c(kIconSize, kIconSize);
    polygon(c, {{kS * 0.32f, kS * 0.2f}, {kS * 0.32f, kS * 0.8f}, {kS * 0.8f, kM}}, kWhite);
    return c.finish("IconPlay");
}

// An arrow pointing left (dir -1) or right (+1).
TextureRef arrow(const char* name, float dir) {
    Canvas c(kIconSize, kIconSize);
    // For dir 1 the tip lies at 0.8 of the side and the head's base at 0.45, with the shaft
    // running back to 0.2. For dir -1 all three are mirrored about the centre.
    const float tip = kM + dir * kS * 0.3f, back = kM - dir * kS * 0.05f;
    polygon(c, {{tip, kM}, {back, kS * 0.22f}, {back, kS * 0.78f}}, kWhite);
    line(c, {back, kM}, {kM - dir * kS * 0.3f, kM}, kS * 0.16f, kWhite);
    return c.finish(name);
}

TextureRef iconLock() {
    Canvas c(kIconSize, kIconSize);
    ring(c, {kM, kS * 0.4f}, kS * 0.17f, kS * 0.07f, kWhite);
    // Painted after the ring, so the body hides its lower half and only the shackle's arch shows.
    roundedBox(c, {kM, kS * 0.64f}, kS * 0.27f, kS * 0.2f, kS * 0.05f, kWhite);
    disc(c, {kM, kS * 0.6f}, kS * 0.05f, {0, 0, 0, 0.55f});
    line(c, {kM, kS * 0.62f}, {kM, kS * 0.72f}, kS * 0.04f, {0, 0, 0, 0.55f});
    return c.finish("IconLock");
}

TextureRef iconGear() {
    Canvas c(kIconSize, kIconSize);
    for (int i = 0; i < 8; ++i) {
        const float a = i * mathf::kPi / 4;
        // Eight spokes, 45 degrees apart, reach 0.4 of the side. The disc painted next has radius
        // 0.3, so only their outer ends remain as teeth.
        line(c, {kM, kM}, {kM + std::cos(a) * kS * 0.4f, kM + std::sin(a) * kS * 0.4f}, kS * 0.12f, kWhite);
    }
    disc(c, {kM, kM}, kS * 0.3f, kWhite);
    c.paintAll([](float x, float y) { return edge(len(x - kM, y - kM) - kS * 0.11f); }, {0, 0, 0, 1});
    return c.finish("IconGear");
}

std::vector<P> starPoints(P centre, float outer, float inner) {
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, so even indices are the tips and odd ones
        // the notches between them. iconStar() relies on this order.
        const float a = -mathf::kPi / 2 + i * mathf::kPi / 5, r = i % 2 ? inner : outer;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

TextureRef iconStar() {
    Canvas c(kIconSize, kIconSize);
    const std::vector<P> pts = starPoints({kM, kS * 0.54f}, kS * 0.42f, kS * 0.17f);
    std::vector<P> inner;
    // The five notches form the pentagon in the middle; the loop below adds one triangle for each
    // tip.
    for (std::size_t i = 1; i < pts.size(); i += 2) inner.push_back(pts[i]);
    polygon(c, inner, kWhite);
    // The modulo wraps the first tip round to the last notch: i = 0 takes points 9, 0 and 1. The
    // upper neighbour needs no wrap, since i ends at 8.
    for (std::size_t i = 0; i < pts.size(); i += 2) polygon(c, {pts[(i + 9) % 10], pts[i], pts[i + 1]}, kWhite);
    return c.finish("IconStar");
}

TextureRef iconGrid() {
    Canvas c(kIconSize, kIconSize);
    // Centres at 0.3 and 0.7 with a half side of 0.15 leave a gap of 0.1 between the tiles.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            roundedBox(c, {kS * (0.3f + 0.4f * col), kS * (0.3f + 0.4f * row)}, kS * 0.15f, kS * 0.15f, kS * 0.05f, kWhite);
    return c.finish("IconGrid");
}

TextureRef iconShield() {
    Canvas c(kIconSize, kIconSize);
    polygon(c, {{kS * 0.2f, kS * 0.2f}, {kM, kS * 0.12f}, {kS * 0.8f, kS * 0.2f}, {kS * 0.76f, kS * 0.55f}, {kM, kS * 0.9f},
                {kS * 0.24f, kS * 0.55f}},
            kWhite);
    line(c, {kS * 0.36f, kS * 0.5f}, {kS * 0.47f, kS * 0.62f}, kS * 0.06f, {0, 0, 0, 0.6f});
    line(c, {kS * 0.47f, kS * 0.62f}, {kS * 0.66f, kS * 0.38f}, kS * 0.06f, {0, 0, 0, 0.6f});
    return c.finish("IconShield");
}

TextureRef iconPower() {
    Canvas c(kIconSize, kIconSize);
    const float r = kS * 0.3f, t = kS * 0.08f;
    c.paintAll(
        [=](float x, float y) {
            const float a = std::atan2(x - kM, -(y - kM));  // 0 straight up
            // Leaves the ring open for about 34 degrees on either side of the top, where the
            // upright bar goes.
            if (std::abs(a) < 0.6f) return 0.0f;
            // Distance from the ring's middle line, less half the stroke, is negative within the
            // stroke.
            return edge(std::abs(len(x - kM, y - kM) - r) - t / 2);
        },
        kWhite);
    line(c, {kM, kS * 0.14f}, {kM, kS * 0.48f}, t, kWhite);
    return c.finish("IconPower");
}

TextureRef iconCheck() {
    Canvas c(kIconSize, kIconSize);
    line(c, {kS * 0.22f, kS * 0.52f}, {kS * 0.42f, kS * 0.72f}, kS * 0.12f, kWhite);
    line(c, {kS * 0.42f, kS * 0.72f}, {kS * 0.8f, kS * 0.3f}, kS * 0.12f, kWhite);
    return c.finish("IconCheck");
}

// A gloved hand pointing down with its index finger, outlined so it reads on any
// background (drawn in its own colours: the Image leaves it white).
TextureRef iconHand() {
    Canvas c(kIconSize, kIconSize);
    // Grow widens every part by the same margin on each side; strokes take it twice because their
    // width spans both sides.
    const auto shapes = [&](float grow, Color colour) {
        roundedBox(c, {kS * 0.54f, kS * 0.1f}, kS * 0.2f + grow, kS * 0.06f + grow, kS * 0.03f, colour);  // cuff
        roundedBox(c, {kS * 0.54f, kS * 0.34f}, kS * 0.2f + grow, kS * 0.17f + grow, kS * 0.08f, colour); // palm
        line(c, {kS * 0.42f, kS * 0.4f}, {kS * 0.42f, kS * 0.9f}, kS * 0.14f + 2 * grow, colour);         // finger
        line(c, {kS * 0.36f, kS * 0.3f}, {kS * 0.27f, kS * 0.47f}, kS * 0.1f + 2 * grow, colour);         // thumb
        for (const float x : {0.56f, 0.68f}) disc(c, {kS * x, kS * 0.5f}, kS * 0.07f + grow, colour);   // curled fingers
    };
    // All the ink goes down before any white. Outlining part by part would leave dark lines where
    // the parts overlap.
    shapes(kS * 0.035f, kInk);
    shapes(0, kWhite);
    return c.finish("IconHand");
}

TextureRef iconCart() {
    Canvas c(kIconSize, kIconSize);
    polygon(c, {{kS * 0.2f, kS * 0.3f}, {kS * 0.84f, kS * 0.3f}, {kS * 0.74f, kS * 0.62f}, {kS * 0.3f, kS * 0.62f}}, kWhite);
    line(c, {kS * 0.08f, kS * 0.2f}, {kS * 0.22f, kS * 0.2f}, kS * 0.05f, kWhite);
    line(c, {kS * 0.22f, kS * 0.2f}, {kS * 0.32f, kS * 0.7f}, kS * 0.05f, kWhite);
    disc(c, {kS * 0.36f, kS * 0.8f}, kS * 0.06f, kWhite);
    disc(c, {kS * 0.7f, kS * 0.8f}, kS * 0.06f, kWhite);
    return c.finish("IconCart");
}

TextureRef levelTile() {
    const int n = 128;
    Canvas c(n, n);
    roundedBox(c, {64, 64}, 60, 60, 18, Color::fromBytes(40, 52, 38));
    // Sits 4 px higher than the dark box and is smaller, leaving a rim of 4 px above but 12 px
    // below, which reads as a raised tile.
    roundedBox(c, {64, 60}, 55, 52, 15, Color::fromBytes(78, 104, 62));
    // A highlight that fades downwards: 0.25 at y = 0, 0.125 at 35 and none from 70 on. Its box
    // must match the lighter one above, or the light would spill over the rim.
    c.paintAll([](float x, float y) { return 0.25f * std::max(0.0f, 1 - y / 70.0f) * edge(boxDistance(x, y, 64, 60, 55, 52, 15)); },
               kWhite);
    return c.finish("LevelTile");
}

// Distance to a rounded box centred at (cx, cy), negative inside.
float boxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    // Measures against the box shrunk by the radius, then takes the radius off, which rounds the
    // corners. At the centre of a 55 x 52 half-size box with radius 15, qx is -40 and qy -37, so
    // the result is -37 - 15 = -52, the distance to the nearest edge.
    const float qx = std::abs(x - cx) - halfW + radius, qy = std::abs(y - cy) - halfH + radius;
    return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A white rounded face with a grey rim and a darker lower half, so its Image colour
// tints it; `name` at w x h pixels with corners of `radius`.
TextureRef face(const char* name, int w, int h, float radius) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    roundedBox(c, {cx, cy}, cx - 2, cy - 2, radius, {0.55f, 0.55f, 0.55f, 1});
    // Moved up 2 px, so the grey rim is 2 px thick above and 6 px below. The radius must exceed 3
    // for these corners to stay round.
    roundedBox(c, {cx, cy - 2}, cx - 6, cy - 6, radius - 3, kWhite);
    c.paintAll(
        [=](float x, float y) {
            // The shade starts a little above the middle and grows to 0.18. On a face 96 px high
            // it begins at y = 38.4 and is full at 86.4. The box repeats the white face's, which
            // keeps the rim unshaded.
            return 0.18f * std::clamp((y - cy * 0.8f) / cy, 0.0f, 1.0f) * edge(boxDistance(x, y, cx, cy - 2, cx - 6, cy - 6, radius - 3));
        },
        {0, 0, 0, 1});
    return c.finish(name);
}

TextureRef buttonFace() { return face("ButtonFace", 256, 96, 26); }
TextureRef panelFace() { return face("PanelFace", 256, 256, 30); }

// A glowing frame, laid round a highlighted button.
TextureRef glow() {
    const int n = 128;
    Canvas c(n, n);
    c.paintAll(
        [](float x, float y) {
            // Distance to a rounded square 18 px in from the edge.
            const float qx = std::abs(x - 64) - 46 + 14, qy = std::abs(y - 64) - 46 + 14;
            const float d = len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 14;
            // Brightest on the outline itself and falling off both inwards and outwards: about
            // 0.32 at 4 px and 0.01 at 8 px. It has thus faded out well before the texture's
            // border, 18 px away.
            return std::exp(-(d * d) / 14.0f);
        },
        kWhite);
    return c.finish("Glow");
}

// ---- card pictures: a landscape under its sky

struct Sky {
    Color top, horizon;
};

void skyAndHills(Canvas& c, Sky sky, Color far, Color near) {
    const float w = c.width(), h = c.height();
    // Covers the whole canvas, so a card must call this before painting anything else.
    c.paintAll([](float, float) { return 1.0f; }, sky.top);
    // The horizon colour blends in from nothing at the top to full at 70% of the height.
    c.paintAll([h](float, float y) { return std::clamp(y / (h * 0.7f), 0.0f, 1.0f); }, sky.horizon);
    c.paintAll([=](float x, float y) { return edge(h * 0.62f + 18 * std::sin(x / w * 7.0f + 1.3f) - y); }, far);
    // The near crest lies lower than the far one and is painted over it, so a band of the far
    // hills stays visible behind.
    c.paintAll([=](float x, float y) { return edge(h * 0.74f + 14 * std::sin(x / w * 4.0f) - y); }, near);
}

void pine(Canvas& c, float x, float base, float height, Color color) {
    // The base is the y of the foot and the tip lies above it; the tree is 0.56 of its height
    // wide.
    polygon(c, {{x - height * 0.28f, base}, {x, base - height}, {x + height * 0.28f, base}}, color);
}

TextureRef cardForest() {
    Canvas c(kCardWidth, kCardHeight);
    skyAndHills(c, {Color::fromBytes(70, 84, 92), Color::fromBytes(150, 150, 130)}, Color::fromBytes(60, 80, 58),
                Color::fromBytes(34, 56, 30));
    // Remainders vary the trees without random numbers, so the picture is the same on every run.
    // Tree 1 stands at x = 64 on base 206 and is 77 px high.
    for (int i = 0; i < 9; ++i) pine(c, 20.0f + i * 44.0f, 200 + (i % 3) * 6.0f, 70 + (i * 37 % 30), Color::fromBytes(20, 42, 22));
    // Rain.
    for (int i = 0; i < 70; ++i) {
        // Multiplying and wrapping scatters the drops over the card in a fixed pattern.
        const float x = static_cast<float>((i * 53) % kCardWidth), y = static_cast<float>((i * 97) % kCardHeight);
        line(c, {x, y}, {x - 5, y + 16}, 1.4f, {0.85f, 0.9f, 1, 0.45f});
    }
    return c.finish("CardForest");
}

TextureRef cardSnow() {
    Canvas c(kCardWidth, kCardHeight);
    skyAndHills(c, {Color::fromBytes(120, 140, 165), Color::fromBytes(215, 222, 232)}, Color::fromBytes(205, 212, 224),
                Color::fromBytes(240, 244, 250));
    for (int i = 0; i < 6; ++i) pine(c, 40.0f + i * 62.0f, 205, 60 + (i * 29 % 25), Color::fromBytes(52, 70, 70));
    // Scattered like the forest's rain, with flake radii cycling through 1.2, 1.9 and 2.6 px.
    for (int i = 0; i < 90; ++i)
        disc(c, {static_cast<float>((i * 71) % kCardWidth), static_cast<float>((i * 43) % kCardHeight)}, 1.2f + (i % 3) * 0.7f,
             {1, 1, 1, 0.85f});
    return c.finish("CardSnow");
}

TextureRef cardDesert() {
    Canvas c(kCardWidth, kCardHeight);
    skyAndHills(c, {Color::fromBytes(200, 140, 70), Color::fromBytes(240, 200, 140)}, Color::fromBytes(196, 140, 80),
                Color::fromBytes(222, 170, 100));
    disc(c, {290, 70}, 30, Color::fromBytes(255, 236, 180));
    // A cactus and the haze of the sand storm.
    line(c, {90, 210}, {90, 140}, 12, Color::fromBytes(70, 100, 50));
    line(c, {90, 170}, {70, 160}, 9, Color::fromBytes(70, 100, 50));
    line(c, {70, 160}, {70, 145}, 9, Color::fromBytes(70, 100, 50));
    // Painted last so that it veils the sun and the cactus too; its coverage waves between 0 and
    // 0.18.
    c.paintAll([](float x, float y) { return 0.18f * (0.5f + 0.5f * std::sin(x * 0.05f + y * 0.11f)); },
               Color::fromBytes(230, 190, 130));
    return c.finish("CardDesert");
}

TextureRef cardEasy() {
    Canvas c(kCardWidth, kCardHeight);
    skyAndHills(c, {Color::fromBytes(80, 120, 150), Color::fromBytes(180, 200, 170)}, Color::fromBytes(90, 130, 80),
                Color::fromBytes(60, 100, 50));
    const P m{kCardWidth / 2.0f, kCardHeight / 2.0f};
    // Rings of radius 66, 44 and 22 px round a red centre.
    for (int i = 3; i >= 1; --i) ring(c, m, 22.0f * i, 5, {1, 1, 1, 0.9f});
    disc(c, m, 8, {0.9f, 0.2f, 0.1f, 1});
    return c.finish("CardEasy");
}

TextureRef cardChallenge() {
    Canvas c(kCardWidth, kCardHeight);
    // The thermal look: cold blue ground, a hot animal shape in the sights.
    c.paintAll([](float, float) { return 1.0f; }, Color::fromBytes(20, 24, 70));
    c.paintAll([](float, float y) { return std::clamp(y / 240.0f, 0.0f, 1.0f); }, Color::fromBytes(60, 20, 110));
    // The animal sits 10 px below the middle of the card; the sights subtract those 10 px again
    // and so are centred on the card.
    const P m{kCardWidth / 2.0f, kCardHeight / 2.0f + 10};
    disc(c, {m.x, m.y}, 34, Color::fromBytes(250, 120, 30));
    disc(c, {m.x + 42, m.y - 22}, 16, Color::fromBytes(255, 200, 60));
    // Painted over the body as its hottest spot.
    disc(c, {m.x, m.y}, 14, Color::fromBytes(255, 240, 120));
    ring(c, {m.x, m.y - 10}, 70, 3, {1, 1, 1, 0.9f});
    // Each bar stops 20 px short of the sights' centre, leaving the aiming point clear.
    line(c, {m.x - 90, m.y - 10}, {m.x - 20, m.y - 10}, 3, {1, 1, 1, 0.9f});
    line(c, {m.x + 20, m.y - 10}, {m.x + 90, m.y - 10}, 3, {1, 1, 1, 0.9f});
    line(c, {m.x, m.y - 90}, {m.x, m.y - 30}, 3, {1, 1, 1, 0.9f});
    return c.finish("CardChallenge");
}

}  // namespace

void registerMenuSprites(SpriteLibrary& library) {
    // Every call paints all the pictures anew before the first is added. A new picture has to be
    // listed here to reach the library.
    const TextureRef pictures[] = {iconPlay(),   arrow("IconBack", -1), arrow("IconNext", 1), iconLock(),  iconGear(),
                                   iconStar(),   iconGrid(),            iconShield(),         iconPower(), iconCheck(),
                                   iconCart(),   iconHand(),   buttonFace(), panelFace(), levelTile(),           glow(),               cardForest(), cardSnow(),
                                   cardDesert(), cardEasy(),            cardChallenge()};
    for (const TextureRef& t : pictures) library.add(t->name, t);
}

}  // namespace orrin::content
