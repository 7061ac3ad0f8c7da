#pragma once
// Every fact about the rifles, one row per rifle number: the card's name and bars,
// the price in coins, the look of its model, and the built-in copy of its scope data
// (data/rifles.json ships the same values and may override them). The rifle screen,
// the models, the scope data and the hunt's rig all read this table.
#include <array>
#include <vector>

#include "platform/render.h"

namespace orrin::content {

// What sets one rifle's model apart from the next.
struct RifleLook {
    Color wood, metal;
    float barrel;  // length
    float scope;   // length of the scope tube
    float bulk;    // receiver thickness
};

struct RifleFacts {
    const char* name;
    float damage, range, zoom, stability;  // the card's bars, 0 to 1
    int price;                             // coins; 0 for rifle 0 (free) and a rifle not for sale
    RifleLook look;
    std::array<float, 5> fieldsOfView;  // built-in zoom steps, widest first; 0 ends the list
    int bulletDamage;                   // built-in
};

inline constexpr int kRifleCount = 10;

inline constexpr std::array<RifleFacts, kRifleCount> kRifleCatalogue = {{
    {"Ranger .243", 0.35f, 0.40f, 0.30f, 0.50f, 0,
     {Color::fromBytes(120, 78, 44), Color::fromBytes(52, 54, 58), 0.55f, 0.30f, 1.00f}, {30, 20, 12, 8, 0}, 40},
    {"Scout .270", 0.45f, 0.50f, 0.40f, 0.55f, 500,
     {Color::fromBytes(96, 62, 36), Color::fromBytes(40, 42, 46), 0.60f, 0.32f, 1.05f}, {30, 18, 11, 7, 0}, 45},
    {"Hunter .308", 0.55f, 0.55f, 0.50f, 0.60f, 1000,
     {Color::fromBytes(70, 72, 64), Color::fromBytes(30, 32, 30), 0.62f, 0.34f, 1.10f}, {28, 18, 10, 6, 0}, 50},
    {"Tracker 7mm", 0.62f, 0.65f, 0.55f, 0.62f, 1500,
     {Color::fromBytes(140, 100, 60), Color::fromBytes(64, 60, 56), 0.58f, 0.36f, 1.00f}, {28, 16, 10, 6, 4}, 55},
    {"Stalker .300", 0.70f, 0.72f, 0.65f, 0.68f, 2000,
     {Color::fromBytes(44, 46, 50), Color::fromBytes(24, 26, 28), 0.66f, 0.36f, 1.15f}, {26, 16, 9, 5, 4}, 60},
    {"Magnum .338", 0.80f, 0.80f, 0.72f, 0.66f, 2500,
     {Color::fromBytes(110, 96, 70), Color::fromBytes(72, 70, 62), 0.64f, 0.38f, 1.08f}, {26, 15, 9, 5, 3}, 65},
    {"Longbow .375", 0.86f, 0.86f, 0.78f, 0.70f, 0,
     {Color::fromBytes(60, 70, 52), Color::fromBytes(34, 40, 30), 0.70f, 0.40f, 1.20f}, {24, 14, 8, 5, 3}, 70},
    {"Thunder .416", 0.90f, 0.88f, 0.82f, 0.72f, 0,
     {Color::fromBytes(30, 30, 34), Color::fromBytes(90, 92, 96), 0.72f, 0.40f, 1.12f}, {24, 14, 8, 4, 3}, 75},
    {"Titan .458", 0.94f, 0.92f, 0.88f, 0.76f, 0,
     {Color::fromBytes(150, 120, 80), Color::fromBytes(48, 44, 40), 0.75f, 0.42f, 1.18f}, {22, 12, 7, 4, 2.5f}, 85},
    {"Legend .50", 1.00f, 1.00f, 1.00f, 0.80f, 0,
     {Color::fromBytes(24, 24, 26), Color::fromBytes(120, 110, 80), 0.80f, 0.45f, 1.25f}, {20, 12, 6, 3.5f, 2}, 100},
}};

// The prices by rifle number, as the rifle screen takes them.
inline std::vector<int> riflePrices() {
    std::vector<int> out;
    for (const RifleFacts& r : kRifleCatalogue) out.push_back(r.price);
    return out;
}

}  // namespace orrin::content
