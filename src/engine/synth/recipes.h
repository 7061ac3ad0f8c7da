#pragma once
// The game's sounds by clip name: which loudness class each belongs to and how it is
// made. Names are the clips' names in the scenes; a few are families:
//   "RifleShot<Class>", "RifleEcho<Class>"  Class: Light, Medium, Magnum, Heavy
//   "<Species>Call|Alarm|Death|Growl|Attack" any species; unknown ones get a mid-sized voice
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::synth {

enum class SoundClass { Effects, Ambience, Music, Interface };
const char* className(SoundClass c);
// Integrated loudness each class is matched to (LUFS).
double loudnessTarget(SoundClass c);
// Every clip's true peak is kept under this (dBTP).
inline constexpr double kPeakCeiling = -1.5;

struct RecipeInfo {
    SoundClass kind;
    const char* how;  // one line on how it is made
};
std::optional<RecipeInfo> findRecipe(std::string_view name);

// The clip's samples at kRate, `length` seconds long, loudness matched to its class;
// empty for a name without a recipe.
std::vector<float> makeSound(std::string_view name, float length);

}  // namespace orrin::synth
