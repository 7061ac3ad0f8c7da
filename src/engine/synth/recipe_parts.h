/*
 * Declares the functions that synthesize the sounds, which recipes.cpp ties to names; they take a
 * length in seconds, and makeSound() afterwards sets the exact frame count and the loudness, so
 * neither has to be exact here.
 */
#pragma once
// The recipes themselves, by family (see recipes.h for the names they answer to).
#include <string>

#include "engine/synth/synth_kit.h"

namespace orrin::synth {

// Rifle class 0 (light) .. 3 (heavy).
Samples rifleShot(float length, int rifleClass);
Samples rifleEcho(float length, int rifleClass);
Samples killCamShot(float length);
Samples boltUp(float length);
Samples boltDown(float length);
Samples magazineOut(float length);
Samples magazineIn(float length);
Samples shellCase(float length);
Samples bulletFlyBy(float length);
Samples bulletWhoosh(float length);

enum class Surface { Ground, Rock, Wood, Water, Animal };
Samples impact(float length, Surface surface);

enum class Utterance { Call, Alarm, Death, Growl, Attack };
// `species` is whatever precedes the voice word in the sound's name, passed on unchecked against a
// list: "WolfCall" arrives as "Wolf" with Utterance::Call.
Samples animalVoice(float length, const std::string& species, Utterance what);

Samples forestRain(float length);
Samples forestBirds(float length);
Samples snowWind(float length);
Samples desertStorm(float length);
Samples thermalHum(float length);

Samples click(float length);
Samples coin(float length);
Samples checkpoint(float length);
Samples rewardBanner(float length);
Samples successSting(float length);
Samples failureSting(float length);
Samples menuMusic(float length);
Samples briefingMusic(float length);

}  // namespace orrin::synth
