#pragma once
// The shooting side of the gameplay scene: the first-person controller on the
// player, the ten rifle models with their rifle components, the bullets and the
// case, the aim probe, the kill camera's follow camera and presets, the slow-motion
// permission, the player's health, and the HUD's crosshair, scope, zoom slider, hit
// banner and result panels.
#include "platform/runtime.h"

namespace orrin {
class Orrin_GamePlay_UI_Handler;
}

namespace orrin::content {

struct ShootingRigParts {
    GameObject& player;  // the player rig's root
    GameObject& view;    // its "FPSCamera"
    GameObject& canvas;  // the HUD canvas
    Orrin_GamePlay_UI_Handler& hud;
};

void buildShootingRig(Runtime& rt, const ShootingRigParts& parts);

}  // namespace orrin::content
