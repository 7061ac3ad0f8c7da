#pragma once
// The colours of the game's interface, menus and HUD alike: every screen takes its
// panels, accents and message colours from here.
#include "platform/render.h"

namespace orrin::content::palette {

inline constexpr Color kInk = Color::white();                      // text
inline constexpr Color kPanel = Color::fromBytes(12, 18, 14, 215);  // panel and strip backs
inline constexpr Color kBox = Color::fromBytes(28, 36, 32);         // a message panel's box
inline constexpr Color kBacking = Color::fromBytes(0, 0, 0, 110);   // a light shade behind a readout
inline constexpr Color kAccent = Color::fromBytes(240, 140, 30);    // main buttons, bars
inline constexpr Color kGold = Color::fromBytes(255, 206, 84);      // coins, prices, highlights
inline constexpr Color kGreen = Color::fromBytes(77, 158, 64);      // yes, OK, buy
inline constexpr Color kSlate = Color::fromBytes(51, 61, 66);       // second-rank buttons
inline constexpr Color kRed = Color::fromBytes(191, 51, 38);        // quit
inline constexpr Color kGood = Color::fromBytes(120, 230, 110);     // done: owned, bought
inline constexpr Color kAlarm = Color::fromBytes(255, 80, 60);      // failed, too few coins, a hit

}  // namespace orrin::content::palette
