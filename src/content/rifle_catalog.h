#pragma once
// The rifles' cards: name and the four bars the rifle selection shows (0 to 1), and
// the look of the stand model. Rifle n is element n.
#include <array>

#include "platform/math.h"

namespace orrin::content {

struct RifleCard {
    const char* name;
    float damage, range, zoom, stability;
    float barrelLength;  // stand model, metres
    Color stock;
};

inline constexpr std::array<RifleCard, 10> kRifleCards = {{
    {"Ranger .243", 0.35f, 0.40f, 0.30f, 0.50f, 0.55f, {0.45f, 0.28f, 0.14f, 1}},
    {"Scout .270", 0.45f, 0.50f, 0.40f, 0.55f, 0.60f, {0.36f, 0.22f, 0.12f, 1}},
    {"Hunter .308", 0.55f, 0.55f, 0.50f, 0.60f, 0.62f, {0.18f, 0.18f, 0.18f, 1}},
    {"Tracker 7mm", 0.62f, 0.65f, 0.55f, 0.62f, 0.66f, {0.30f, 0.34f, 0.22f, 1}},
    {"Stalker .300", 0.70f, 0.72f, 0.65f, 0.68f, 0.70f, {0.22f, 0.20f, 0.16f, 1}},
    {"Magnum .338", 0.80f, 0.80f, 0.72f, 0.66f, 0.74f, {0.12f, 0.12f, 0.14f, 1}},
    {"Longbow .375", 0.86f, 0.86f, 0.78f, 0.70f, 0.78f, {0.50f, 0.40f, 0.28f, 1}},
    {"Thunder .416", 0.90f, 0.88f, 0.82f, 0.72f, 0.80f, {0.24f, 0.28f, 0.30f, 1}},
    {"Titan .458", 0.94f, 0.92f, 0.88f, 0.76f, 0.82f, {0.34f, 0.16f, 0.10f, 1}},
    {"Legend .50", 1.00f, 1.00f, 1.00f, 0.80f, 0.88f, {0.08f, 0.08f, 0.08f, 1}},
}};

}  // namespace orrin::content
