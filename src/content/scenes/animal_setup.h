#pragma once
// Behaviour on the animal models: roaming animals, the aggressive models of the
// dangerous species, and calm animals that turn aggressive when the player comes near.
#include <string>

#include "content/models/animals.h"
#include "platform/runtime.h"

namespace orrin::content {

// Lion, bear, wolf, boar, gorilla, rhinoceros, elephant, hippopotamus.
bool isDangerous(const std::string& species);

// Makes an animal model roam: a body collider (unless it has one), a character motor
// sized to the species, and an Enemy.
void addRoaming(GameObject& animal, const std::string& species);

// Name of a species' aggressive model, "<species>Aggressive".
std::string aggressiveName(const std::string& species);
// The tag and name of the trigger an aggressive animal bites with; the damage the
// player takes from it goes on this object.
inline constexpr const char* kAttackColliderName = "AttackCollider";
inline constexpr const char* kAttackTag = "AnimalAttack";

// The aggressive model of `species` under `parent`: the species' model with a
// navigation agent, the chase-and-attack behaviour, its controller, the attack clip
// and, in front of its head, the attack collider (a trigger, closed between attacks).
GameObject& buildAggressive(Runtime& rt, GameObject& parent, models::AnimalKit& kit, const std::string& species);

// A calm, roaming `species` that becomes `aggressive` once the player is within 25 units.
GameObject& buildTurning(Runtime& rt, GameObject& parent, models::AnimalKit& kit, const std::string& species,
                         GameObject& aggressive);

}  // namespace orrin::content
