#pragma once
// The rifles' cards: name and the four bars the rifle selection shows (0 to 1).
// Rifle n is element n.
#include <array>

namespace orrin::content {

struct RifleCard {
    const char* name;
    float damage, range, zoom, stability;
};

inline constexpr std::array<RifleCard, 10> kRifleCards = {{
    {"Ranger .243", 0.35f, 0.40f, 0.30f, 0.50f},
    {"Scout .270", 0.45f, 0.50f, 0.40f, 0.55f},
    {"Hunter .308", 0.55f, 0.55f, 0.50f, 0.60f},
    {"Tracker 7mm", 0.62f, 0.65f, 0.55f, 0.62f},
    {"Stalker .300", 0.70f, 0.72f, 0.65f, 0.68f},
    {"Magnum .338", 0.80f, 0.80f, 0.72f, 0.66f},
    {"Longbow .375", 0.86f, 0.86f, 0.78f, 0.70f},
    {"Thunder .416", 0.90f, 0.88f, 0.82f, 0.72f},
    {"Titan .458", 0.94f, 0.92f, 0.88f, 0.76f},
    {"Legend .50", 1.00f, 1.00f, 1.00f, 0.80f},
}};

}  // namespace orrin::content
