#pragma once
// First-person rifle models, one per rifle number 0-9, and the bullet and the case.
//
// The tree of one rifle (drawn by the rifle's own camera, on kGunLayer):
//   Rifle<n>             what the rifle component sits on; the Animation with the clips
//     Model              stock, receiver, barrel and scope; the clips move it
//       Bolt             the bolt handle, worked by the "Bolt" clip
//       Magazine         dropped and brought back by the "Reload" clip
//       Muzzle           where the flash shows
// Clips: "Idle" (a slow breath, looping), "Shoot" (the kick), "Bolt" (handle up,
// back, forward, down) and "Reload" (tilt, magazine out and in); their lengths set
// the bolt and reload timing.
#include "content/loaders/rifle_catalog.h"
#include "content/models/layers.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

using content::kRifleCount;  // one model per row of the rifle catalogue
inline constexpr float kBoltClipLength = 1.0f;
inline constexpr float kReloadClipLength = 2.0f;

// A rifle model as a live object under `parent`.
GameObject& buildRifle(Runtime& rt, GameObject& parent, int rifle);
// How far forward of the model's origin its middle lies, stock end to muzzle.
float rifleMiddle(int rifle);
// The bullet template: the flight (switched off), the probe, the follow point
// "Behind", a trail (off until the kill camera), and children 0 and 1 with an
// animator and an audio source each.
GameObject& bulletTemplate(Runtime& rt, GameObject& root, const std::string& name, Color trail);
// A spent case with a rigid body.
GameObject& shellTemplate(Runtime& rt, GameObject& root);

}  // namespace orrin::content::models
