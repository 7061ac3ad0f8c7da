/*
 * Paints small textures in code and wraps colours and textures into materials for ground, scenery,
 * animals, sky and water, along with the matching sun. Each texture function hands paint a
 * per-pixel function, which mixes palette colours by noise that repeats at the cell edge. The
 * ground type selects the colours throughout, with forest as the fallback when no other case
 * matches. The _Heat value separates ordinary surfaces, at 0, from the thermal material, at 1.
 */
#include "content/models/materials.h"

#include <cmath>
#include <functional>

#include "content/models/noise.h"

namespace orrin::content::models {

namespace {

constexpr int kGroundSize = 64;
constexpr int kCell = 32;

// Clamps before rounding, so colour sums slightly above 1 become 255 rather than wrapping round;
// 0.5 gives 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255)); }

// Calls the pixel function once per pixel, row by row from y = 0, and stores four bytes each in
// RGBA order. It finishes before returning, so a lambda may capture the caller's locals by
// reference.
TextureRef paint(std::string name, int width, int height, const std::function<Color(int, int)>& pixel) {
    TextureRef t = makeTexture(std::move(name));
    t->width = width;
    t->height = height;
    t->rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = pixel(x, y);
            t->rgba.insert(t->rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    }
    return t;
}

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }
// Scales the colour but not the alpha. A factor above 1 may push channels past 1, which byte()
// later clamps.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Tiling noise over a square cell of `size` pixels, `features` blobs across.
float cellNoise(int x, int y, int size, int features, std::uint32_t seed, int octaves = 3) {
    // Maps the cell onto exactly `features` noise units, the same number passed to fbm as its
    // period, so the pattern at x = size meets the one at x = 0. With size 64 and 8 features, a
    // blob spans 8 pixels.
    const float s = static_cast<float>(features) / static_cast<float>(size);
    return fbm(static_cast<float>(x) * s, static_cast<float>(y) * s, octaves, seed, features);
}

// Filled by position in paletteOf, so reordering these fields would silently swap colours there.
struct Palette {
    Color bark, barkDark, leaf, leafLight, rock, rockLight, wood, woodDark;
    float frost = 0;  // share of white on the top of leaves and rocks
};

Palette paletteOf(Ground ground) {
    switch (ground) {
        case Ground::Snow:
            return {Color::fromBytes(74, 58, 46), Color::fromBytes(44, 34, 28), Color::fromBytes(44, 72, 58),
                    Color::fromBytes(90, 118, 100), Color::fromBytes(118, 122, 130), Color::fromBytes(170, 176, 186),
                    Color::fromBytes(110, 86, 64), Color::fromBytes(70, 54, 40), 0.6f};
        case Ground::Desert:
            return {Color::fromBytes(128, 104, 78), Color::fromBytes(92, 72, 52), Color::fromBytes(122, 130, 70),
                    Color::fromBytes(168, 170, 104), Color::fromBytes(184, 128, 84), Color::fromBytes(222, 172, 120),
                    Color::fromBytes(170, 136, 96), Color::fromBytes(120, 92, 62), 0};
        // Forest leaves the switch and shares the return below with any value not listed.
        case Ground::Forest: break;
    }
    return {Color::fromBytes(96, 70, 48), Color::fromBytes(58, 42, 30), Color::fromBytes(46, 96, 40),
            Color::fromBytes(92, 140, 60), Color::fromBytes(104, 108, 100), Color::fromBytes(150, 152, 140),
            Color::fromBytes(132, 96, 62), Color::fromBytes(86, 60, 38), 0};
}

}  // namespace

UvRect atlasCell(AtlasCell cell) {
    // Half a pixel in from each side, so filtering never reads the neighbour.
    const float inset = 0.5f / static_cast<float>(4 * kCell);
    // Each of the four cells is a quarter of the width. Cell 1 runs from about 0.254 to 0.496
    // after the inset of 0.5/128; vertically, 0.02 of 32 rows is 0.64 pixel, also over half a
    // pixel.
    const float u0 = static_cast<float>(static_cast<int>(cell)) * 0.25f;
    return {u0 + inset, 0.02f, u0 + 0.25f - inset, 0.98f};
}

TextureRef groundTexture(Ground ground) {
    switch (ground) {
        case Ground::Snow:
            return paint("SnowGround", kGroundSize, kGroundSize, [](int x, int y) {
                const float n = cellNoise(x, y, kGroundSize, 8, 51);
                // Roughly 1.5 percent of pixels pass the threshold and are lifted towards white.
                const float sparkle = hash01(x, y, 52) > 0.985f ? 0.08f : 0;
                return mix(Color::fromBytes(200, 210, 228), Color::fromBytes(246, 248, 252), n + sparkle);
            });
        case Ground::Desert:
            return paint("SandGround", kGroundSize, kGroundSize, [](int x, int y) {
                const float n = cellNoise(x, y, kGroundSize, 8, 61);
                // Wind ripples: bands that tile, bent by the noise.
                const float ripple = 0.5f + 0.5f * std::sin(2 * mathf::kPi * (static_cast<float>(y) / 8 + n * 0.6f));
                return shade(mix(Color::fromBytes(196, 160, 110), Color::fromBytes(230, 200, 150), n), 0.9f + 0.1f * ripple);
            });
        case Ground::Forest: break;
    }
    return paint("GrassGround", kGroundSize, kGroundSize, [](int x, int y) {
        const float n = cellNoise(x, y, kGroundSize, 8, 71);
        // Dividing y by 3 gives three rows the same hash, so each stroke is one pixel wide and
        // three tall.
        const float blades = hash01(x, y / 3, 72);  // short upright strokes
        const Color grass = mix(Color::fromBytes(58, 84, 34), Color::fromBytes(96, 124, 52), n);
        const Color soil = Color::fromBytes(92, 74, 48);
        // Soil shows only where the noise falls below 0.3: at n = 0.1 its share is 0.6, and at 0.3
        // or more it is zero.
        return mix(shade(grass, 0.85f + 0.3f * blades), soil, mathf::clamp01((0.3f - n) * 3));
    });
}

TextureRef sceneryAtlas(Ground ground) {
    const Palette p = paletteOf(ground);
    const char* names[] = {"ForestAtlas", "SnowAtlas", "DesertAtlas"};
    const int index = ground == Ground::Forest ? 0 : ground == Ground::Snow ? 1 : 2;
    return paint(names[index], 4 * kCell, kCell, [&](int x, int y) {
        // Works in coordinates local to the cell, so x = 70 is pixel 6 of cell 2. The noise then
        // repeats within that cell, and the seed differs per cell.
        const int cell = x / kCell, cx = x % kCell;
        const float n = cellNoise(cx, y, kCell, 4, 80 + static_cast<std::uint32_t>(cell));
        const float top = 1 - static_cast<float>(y) / kCell;  // frost sits on the upper rows
        switch (static_cast<AtlasCell>(cell)) {
            case AtlasCell::Bark: {
                // The sine runs across x, which makes upright grooves; the noise term bends them.
                const float grooves = 0.5f + 0.5f * std::sin(static_cast<float>(cx) * 1.6f + n * 4);
                return mix(p.barkDark, p.bark, grooves * 0.7f + n * 0.3f);
            }
            case AtlasCell::Foliage: {
                const float speck = hash01(cx, y, 90);
                const Color leaf = mix(p.leaf, p.leafLight, n * 0.7f + speck * 0.3f);
                // Frost thins down the cell. In snow with n = 0.5, the top row gets 0.6 * 0.8 =
                // 0.48 white and the bottom row about 0.19. A frost of 0 leaves the leaf colour as
                // it is.
                return mix(leaf, Color::fromBytes(240, 244, 250), p.frost * mathf::clamp01(n + top * 0.5f - 0.2f));
            }
            case AtlasCell::Rock: {
                const Color rock = mix(p.rock, p.rockLight, n);
                // The steeper slope keeps snow on the upper part of the rock: with n = 0.5 the
                // share is 0.6 at the top, 0.27 halfway down and zero near the bottom.
                return mix(rock, Color::fromBytes(236, 240, 246), p.frost * mathf::clamp01(top * 1.4f - 0.4f + n * 0.3f));
            }
            case AtlasCell::Wood: break;
        }
        // Varies with y, so the grain runs along x, parallel to the joints on rows 0, 8, 16 and
        // 24.
        const float grain = 0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.9f + n * 6);
        const bool seam = y % 8 == 0;  // plank joints
        return seam ? p.woodDark : mix(p.woodDark, p.wood, 0.4f + 0.6f * grain);
    });
}

TextureRef stripeTexture() {
    return paint("ZebraStripes", 64, 16, [](int x, int y) {
        const float wave = 0.06f * std::sin(static_cast<float>(y) * 0.8f);
        // A whole number of bands, 14 across 64 pixels, lets the stripes join up where the texture
        // repeats sideways. The 0.1 threshold makes the dark stripes slightly narrower than the
        // light ones, about 47 percent of the width.
        const float band = std::sin(2 * mathf::kPi * (static_cast<float>(x) / 64 * 14 + wave));
        return band > 0.1f ? Color::fromBytes(24, 22, 22) : Color::fromBytes(240, 238, 230);
    });
}

MaterialRef worldMaterial(std::string name, Color color, TextureRef texture) {
    MaterialRef m = makeMaterial(std::move(name), color);
    // An empty texture reference leaves _MainTex unset, so the material carries just its colour.
    if (texture) m->setTexture("_MainTex", std::move(texture));
    m->setFloat("_Heat", 0);
    return m;
}

MaterialRef skyMaterial(Ground ground, std::string name) {
    struct Sky {
        Color top, horizon, bottom;
    };
    const Sky sky = ground == Ground::Snow   ? Sky{Color::fromBytes(168, 186, 206), Color::fromBytes(222, 226, 232),
                                                   Color::fromBytes(152, 152, 152)}
                    : ground == Ground::Desert ? Sky{Color::fromBytes(96, 146, 204), Color::fromBytes(236, 206, 156),
                                                     Color::fromBytes(204, 172, 124)}
                                               : Sky{Color::fromBytes(62, 70, 80), Color::fromBytes(112, 104, 86),
                                                     Color::fromBytes(63, 44, 20)};
    // The horizon colour doubles as the material's base colour; the three named entries hold the
    // gradient.
    MaterialRef m = makeMaterial(std::move(name), sky.horizon);
    m->colors["_TopColor"] = sky.top;
    m->colors["_HorizonColor"] = sky.horizon;
    m->colors["_BottomColor"] = sky.bottom;
    return m;
}

MaterialRef skinMaterial(std::string name, Color color, TextureRef texture) {
    return worldMaterial(std::move(name), color, std::move(texture));
}

// The counterpart of worldMaterial: _Heat is 1 instead of 0, and an emission colour is added.
MaterialRef thermalMaterial(std::string name) {
    MaterialRef m = makeMaterial(std::move(name), Color::fromBytes(255, 200, 90));
    m->setFloat("_Heat", 1);
    m->colors["_EmissionColor"] = Color::fromBytes(255, 150, 40);
    return m;
}

MaterialRef waterMaterial(std::string name) {
    // The alpha of 210 is about 0.82, so the water colour is not fully opaque.
    return worldMaterial(std::move(name), Color::fromBytes(46, 84, 96, 210));
}

// Also overwrites the scene's ambient colour, and every call creates another light, so call it
// once per scene. The returned light can still be adjusted by the caller.
Light& addSun(Runtime& rt, Ground ground) {
    struct Sun {
        Color light, ambient;
        float intensity;
        Vec3 euler;  // the light travels along its forward axis
    };
    const Sun sun = ground == Ground::Snow     ? Sun{Color::fromBytes(236, 240, 250), Color::fromBytes(120, 128, 140), 1.0f, {40, -35, 0}}
                    : ground == Ground::Desert ? Sun{Color::fromBytes(255, 236, 200), Color::fromBytes(110, 96, 80), 1.3f, {62, -20, 0}}
                                               : Sun{Color::fromBytes(200, 204, 210), Color::fromBytes(70, 74, 78), 0.85f, {48, -40, 0}};
    rt.renderSettings.ambient = sun.ambient;
    GameObject& object = rt.createObject("Directional Light");
    object.transform().localRotation = Quat::euler(sun.euler);
    Light& light = object.addComponent<Light>();
    light.color = sun.light;
    light.intensity = sun.intensity;
    return light;
}

}  // namespace orrin::content::models
