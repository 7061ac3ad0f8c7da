#pragma once
// Body plans of the hunted species: sizes in metres, coat colours and the extras that
// make each one recognisable at a distance (a mane, a trunk and tusks, horns, antlers,
// stripes).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace orrin::content::models {

enum AnimalExtra : unsigned {
    kNoExtra = 0,
    kMane = 1u << 0,       // lion: a ruff round neck and head
    kNeckMane = 1u << 1,   // zebra: a crest along the neck
    kBristles = 1u << 2,   // boar: a ridge along the back
    kTrunk = 1u << 3,
    kTusks = 1u << 4,
    kHorns = 1u << 5,      // rhinoceros: two on the snout
    kAntlers = 1u << 6,
    kStripes = 1u << 7,
    kBigEars = 1u << 8,    // elephant: flaps at the sides
    kBushyTail = 1u << 9,
    kTailTuft = 1u << 10,
    kUpright = 1u << 11,   // gorilla: chest raised on long arms
};

struct SpeciesShape {
    const char* name;
    Color coat;        // natural colour of the fur or hide
    float backShade;   // the back and top against the belly (1: even)
    float length, girth, width;  // torso along z, y, x
    float legLength, legRadius;  // hip to ground
    float neckLength, neckRadius, neckPitch;  // pitch in degrees above the horizontal
    float headLength, headRadius, snout;      // snout: length of the muzzle in front of the skull
    float earSize;
    float tailLength, tailRadius, tailDroop;  // droop in degrees below the horizontal
    unsigned extras;
};

// The species with a body plan of their own, by name as the level data spells them.
std::vector<std::string> modelledSpecies();
// The plan for `species`, or nullptr.
const SpeciesShape* findShape(std::string_view species);
// A plain deer-sized grazer for names without a plan of their own.
const SpeciesShape& genericShape();

}  // namespace orrin::content::models
