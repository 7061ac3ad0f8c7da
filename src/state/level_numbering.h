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

// The zone a won level asks to have been struck in it: the last kill's outcome is a
// success only when a shot of the level met it. Challenge level 58 asks for the
// brain and 59 for the heart; the easy mode's head-shot and body-shot bands for
// the head and the body; every other level takes any kill.
enum class Zone { Any, Head, Body, Heart, Lungs, Brain };

inline constexpr Zone requiredZone(bool challenge, int level) {
    if (!isLevel(level)) return Zone::Any;
    if (challenge) return level == kLevelCount - 2 ? Zone::Brain : level == kLevelCount - 1 ? Zone::Heart : Zone::Any;
    switch (bandOf(level)) {
        case Band::HeadShot: return Zone::Head;
        case Band::BodyShot: return Zone::Body;
        default: return Zone::Any;
    }
}

}  // namespace orrin::levels
