#pragma once
// Every key of the stored settings. An absent key reads 0 (0.0 for floats).
#include <array>
#include <string>

namespace orrin::keys {

// int: coin balance; hits and kills add, rifle purchases subtract.
inline constexpr char kCoins[] = "Coins";
// int: highest playable forest level; forest progress also opens snow, desert
// and the challenge mode.
inline constexpr char kUnlocked[] = "Unlocked";
// int: highest playable snow level.
inline constexpr char kUnlocked1[] = "Unlocked1";
// int: highest playable desert level.
inline constexpr char kUnlocked2[] = "Unlocked2";
// float: target scroll position of the forest level list (next level adds 0.0178).
inline constexpr char kScrollerValueForest[] = "ScrollerValueForest";
// float: target scroll position of the snow level list (next level adds 0.082).
inline constexpr char kScrollerValueSnow[] = "ScrollerValueSnow";
// float: target scroll position of the desert level list (next level adds 0.082).
inline constexpr char kScrollerValueDesert[] = "ScrollerValueDesert";
// int, "Gun1".."Gun9": 1 once rifle n is owned. Rifle 0 is always owned and has
// no key; nothing sells rifles 6 to 9, so their keys read 0.
inline constexpr std::array<const char*, 9> kGun = {"Gun1", "Gun2", "Gun3", "Gun4", "Gun5",
                                                    "Gun6", "Gun7", "Gun8", "Gun9"};
// int: set to 1 by the rifle selection when it reads 0; nothing else reads it.
inline constexpr char kReward[] = "Reward";
// int: kept between 1 and 3 by the ground selection; no decision depends on it.
inline constexpr char kModeOpen[] = "ModeOpen";
// int: 1 once the thermal view was used or a level completed; nothing acts on it.
inline constexpr char kPressed[] = "Pressed";
// int: 1 makes the next kill the slow-motion kill shot.
inline constexpr char kSlowMo[] = "SlowMo";
// int, the player's setting (the settings panel's "Kill camera"): 0 turns the kill
// camera off; absent or 1, the level's last, killing shot is followed.
inline constexpr char kKillCamera[] = "settings.killCamera";
// int: kill-shot bookkeeping of the slow-motion permission, compared with the
// level's kill target.
inline constexpr char kAnima[] = "anima";
// int: player rig of the mission handler, 0 the first, 1 the second; never written.
inline constexpr char kSelection[] = "Selection";
// int: written 0 by the main menu's reset; nothing reads it.
inline constexpr char kCurrentMission[] = "CurrentMission";
// int: 1 once the tutorial sequence has ended.
inline constexpr char kTutorial[] = "Tutorial";
// int: 1 once the in-game first-time hint was shown; hides the other hints.
inline constexpr char kFirstTime[] = "FirstTime";
// int: 1 once the player agreed on the consent panel.
inline constexpr char kGDPRConsentAd[] = "GDPRConsentAd";

// "Gun1".."Gun9" for rifles 1..9; empty for rifle 0 and numbers out of range.
inline std::string gunKey(int rifle) {
    if (rifle < 1 || rifle > static_cast<int>(kGun.size())) return {};
    return kGun[static_cast<std::size_t>(rifle - 1)];
}

}  // namespace orrin::keys
