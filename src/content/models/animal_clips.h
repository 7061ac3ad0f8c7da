#pragma once
// The clips of a rigid animal model, made of transform curves on its parts: "Idle"
// (breathing, looking round, tail and ears flicking), "Walk" and "Run" (legs swinging
// in their gait, the head nodding with the steps), "Death" (the body buckles and tips
// onto its side), the same fall as "deer_died" for dead bodies, and "Attack" (a lunge
// forward) for the animals that turn on the player.
#include <string>
#include <vector>

#include "platform/animation.h"

namespace orrin::content::models {

inline constexpr const char* kIdleClip = "Idle";
inline constexpr const char* kWalkClip = "Walk";
inline constexpr const char* kRunClip = "Run";
inline constexpr const char* kDeathClip = "Death";
inline constexpr const char* kDeadBodyClip = "deer_died";
inline constexpr const char* kAttackClip = "Attack";

// Paths of the moving parts from the animal's root and their rest poses.
struct AnimalRig {
    std::string body;
    std::string neck, head, tail;  // empty: none
    std::string legs[4];           // front left, front right, back left, back right
    std::string lowerLegs[4];
    std::string ears[2];
    Vec3 bodyPosition;
    Vec3 neckEuler, headEuler, tailEuler;  // rest rotations, degrees
    float legLength = 1;   // sets the stride
    float lyingHeight = 0.3f;  // the body's height once it lies on its side
};

std::vector<AnimationClipRef> makeAnimalClips(const AnimalRig& rig);

}  // namespace orrin::content::models
