#pragma once
// The scene chain. Menu screens step one build index forward or back; the gameplay
// scene and the full-screen house ad are reached by name.
#include <array>
#include <string_view>

namespace orrin::scenes {

inline constexpr std::string_view kSplash = "Orrin_Splash";
inline constexpr std::string_view kMainMenu = "Orrin_MainMenu";
inline constexpr std::string_view kGroundSelection = "Orrin_GroundSelection";
inline constexpr std::string_view kModeSelection = "Orrin_ModeSelection";
inline constexpr std::string_view kRifleSelection = "Orrin_GunSelection";
inline constexpr std::string_view kLevelSelection = "Orrin_LevelSelection";
inline constexpr std::string_view kGamePlay = "Orrin_Game_Play";
inline constexpr std::string_view kFullScreenHouseAd = "FullScrenInstertitial";

// Build index -> scene.
inline constexpr std::array<std::string_view, 8> kBuildOrder = {
    kSplash, kMainMenu, kGroundSelection, kModeSelection, kRifleSelection, kLevelSelection, kGamePlay,
    kFullScreenHouseAd};

}  // namespace orrin::scenes
