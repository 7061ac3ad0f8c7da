#pragma once
// The menus' pictures, drawn at start-up like the HUD's: button icons (white on
// clear, tinted by their Image), the level tile, and the card pictures of the three
// grounds under their weather and of the two modes.
#include "platform/ui.h"

namespace orrin::content {

inline constexpr int kCardWidth = 384, kCardHeight = 240;

// Adds "IconPlay", "IconBack", "IconNext", "IconLock", "IconGear", "IconStar",
// "IconGrid", "IconShield", "IconPower", "IconCheck", "IconCart", "IconHand", "ButtonFace",
// "PanelFace", "LevelTile",
// "Glow", "CardForest", "CardSnow", "CardDesert", "CardEasy" and "CardChallenge".
void registerMenuSprites(SpriteLibrary& library);

}  // namespace orrin::content
