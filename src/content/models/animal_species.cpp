/*
 * Holds fixed body plans and hands them out by species name. findShape searches the table and
 * returns null for a name outside it, on which AnimalKit falls back to genericShape. The plans are
 * constants that live as long as the program, so the returned pointers and references do not
 * expire.
 */
#include "content/models/animal_species.h"

#include <iterator>

namespace orrin::content::models {

namespace {

// Takes ints so that the table can use plain numbers. The casts keep only the low 8 bits: 256
// would turn into 0.
constexpr Color rgb(int r, int g, int b) {
    return Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// name, coat, back shade, torso length/girth/width, leg length/radius, neck length/radius/pitch,
// head length/radius/snout, ears, tail length/radius/droop, extras
constexpr SpeciesShape kShapes[] = {
    {"Elephant", rgb(118, 112, 108), 0.95f, 3.3f, 2.0f, 1.75f, 1.75f, 0.32f, 0.45f, 0.62f, 5, 1.0f, 0.62f, 0.2f, 0.9f, 1.1f,
     0.05f, 80, kTrunk | kTusks | kBigEars},
    {"Rhinoceros", rgb(126, 120, 112), 0.92f, 3.0f, 1.45f, 1.25f, 0.8f, 0.22f, 0.4f, 0.46f, -12, 0.85f, 0.4f, 0.25f, 0.2f,
     0.5f, 0.05f, 75, kHorns},
    {"Hippopotamus", rgb(112, 94, 100), 0.9f, 3.2f, 1.45f, 1.55f, 0.55f, 0.26f, 0.25f, 0.62f, 0, 0.8f, 0.5f, 0.45f, 0.1f,
     0.4f, 0.07f, 70, kNoExtra},
    {"Lion", rgb(196, 150, 88), 0.95f, 1.6f, 0.78f, 0.6f, 0.82f, 0.1f, 0.38f, 0.2f, 25, 0.42f, 0.22f, 0.12f, 0.1f, 0.9f,
     0.04f, 55, kMane | kTailTuft},
    {"Bear", rgb(92, 64, 42), 0.9f, 1.7f, 0.98f, 0.88f, 0.72f, 0.16f, 0.3f, 0.3f, 8, 0.42f, 0.26f, 0.14f, 0.11f, 0.14f,
     0.07f, 60, kNoExtra},
    {"Gorilla", rgb(44, 42, 44), 0.85f, 0.95f, 1.0f, 0.85f, 0.62f, 0.15f, 0.12f, 0.25f, 0, 0.36f, 0.23f, 0.06f, 0.06f, 0,
     0, 0, kUpright},
    {"Deer", rgb(150, 100, 62), 0.85f, 1.3f, 0.6f, 0.45f, 0.88f, 0.05f, 0.55f, 0.1f, 52, 0.34f, 0.11f, 0.12f, 0.18f, 0.16f,
     0.04f, 30, kNoExtra},
    {"Stag", rgb(136, 90, 56), 0.8f, 1.5f, 0.7f, 0.52f, 1.0f, 0.06f, 0.62f, 0.12f, 52, 0.4f, 0.13f, 0.14f, 0.2f, 0.18f,
     0.04f, 30, kAntlers},
    {"Zebra", rgb(238, 236, 228), 1.0f, 1.8f, 0.82f, 0.56f, 0.92f, 0.08f, 0.72f, 0.16f, 45, 0.56f, 0.14f, 0.2f, 0.16f, 0.62f,
     0.04f, 70, kNeckMane | kStripes | kTailTuft},
    {"Wolf", rgb(120, 116, 108), 0.75f, 1.0f, 0.46f, 0.36f, 0.56f, 0.055f, 0.3f, 0.12f, 20, 0.3f, 0.11f, 0.14f, 0.12f, 0.5f,
     0.07f, 40, kBushyTail},
    {"Fox", rgb(196, 96, 40), 0.85f, 0.62f, 0.28f, 0.22f, 0.3f, 0.035f, 0.18f, 0.075f, 25, 0.2f, 0.08f, 0.1f, 0.09f, 0.45f,
     0.07f, 25, kBushyTail},
    {"Boar", rgb(78, 62, 50), 0.8f, 1.2f, 0.66f, 0.46f, 0.45f, 0.07f, 0.2f, 0.24f, -15, 0.46f, 0.19f, 0.16f, 0.09f, 0.2f,
     0.03f, 60, kBristles | kTusks},
    {"Pig", rgb(226, 168, 156), 1.0f, 1.1f, 0.6f, 0.5f, 0.36f, 0.07f, 0.15f, 0.25f, 0, 0.36f, 0.2f, 0.1f, 0.11f, 0.12f,
     0.025f, 20, kNoExtra},
};

// Values go by position in the order of SpeciesShape's fields, and nearly all are floats, so two
// swapped numbers still build. This plan is kept out of kShapes, so findShape("Animal") returns
// null.
constexpr SpeciesShape kGeneric = {"Animal", rgb(140, 110, 80), 0.9f, 1.3f, 0.62f, 0.46f, 0.8f, 0.06f, 0.45f, 0.11f, 40,
                                   0.34f, 0.12f, 0.12f, 0.14f, 0.2f, 0.04f, 40, kNoExtra};

}  // namespace

// The names come out in table order, without the fallback plan.
std::vector<std::string> modelledSpecies() {
    std::vector<std::string> out;
    for (const SpeciesShape& s : kShapes) out.emplace_back(s.name);
    return out;
}

const SpeciesShape* findShape(std::string_view species) {
    // The match is exact and minds case: "deer" does not find "Deer". Comparing through
    // string_view compares the text rather than the pointers.
    for (const SpeciesShape& s : kShapes)
        if (species == s.name) return &s;
    return nullptr;
}

const SpeciesShape& genericShape() { return kGeneric; }

}  // namespace orrin::content::models
