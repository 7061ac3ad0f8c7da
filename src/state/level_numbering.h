#pragma once
// Level numbering within a hunting ground. The same index means the same level
// data on every ground; the ground changes only the environment.

namespace orrin::levels {

inline constexpr int kForestLevels = 60;
inline constexpr int kSnowLevels = 15;
inline constexpr int kDesertLevels = 15;
// Length of the per-level scene arrays (time limits, kill quotas, materials).
inline constexpr int kLevelCount = kForestLevels;
// Levels below this hunt one species; from here on they are prepared missions.
inline constexpr int kFirstMissionLevel = 15;
inline constexpr int kBandSize = 15;

inline constexpr bool isLevel(int level) { return level >= 0 && level < kLevelCount; }
inline constexpr bool isMission(int level) { return level >= kFirstMissionLevel; }

enum class Band { None, SingleSpecies, Mixed, HeadShot, BodyShot };

// 0-14 one species, 15-29 mixed, 30-44 mixed by head shot, 45-59 mixed by body
// shot (the shot rules hold in the easy mode).
inline constexpr Band bandOf(int level) {
    if (!isLevel(level)) return Band::None;
    constexpr Band bands[] = {Band::SingleSpecies, Band::Mixed, Band::HeadShot, Band::BodyShot};
    return bands[level / kBandSize];
}

enum class Organ { None, Heart, Lungs, Brain };

// Challenge mode: each band of 15 splits into runs of five asking for the heart,
// the lungs and the brain, in that order.
inline constexpr Organ organOf(int level) {
    if (!isLevel(level)) return Organ::None;
    constexpr Organ organs[] = {Organ::Heart, Organ::Lungs, Organ::Brain};
    return organs[(level % kBandSize) / 5];
}

}  // namespace orrin::levels
