#pragma once
// Short particle effects of a shot: the muzzle flash, the dust of a bullet striking
// the ground, the blood of a hit, and a patch of blood on a dead body.
#include <string>

#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

// A burst of blood spray; a template when `parent` is a template.
ParticleSystem& addBloodBurst(Runtime& rt, GameObject& parent, const std::string& name, bool asTemplate);
// A slow, lasting ooze on a dead body.
void addBlood(Runtime& rt, GameObject& parent, const std::string& at);
// The muzzle glow of the rifle: off until a shot plays it.
ParticleSystem& addMuzzleFlash(Runtime& rt, GameObject& parent);
// Templates under `root`: dust kicked up where a bullet strikes the ground, and the
// blood of a hit zone.
GameObject& impactDustTemplate(Runtime& rt, GameObject& root);
GameObject& bloodTemplate(Runtime& rt, GameObject& root);

}  // namespace orrin::content::models
