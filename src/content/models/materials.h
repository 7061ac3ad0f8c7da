#pragma once
// Generated textures and the materials of the world, the skies and the animals.
// World materials are cold ("_Heat" 0); the thermal look is warm and glows.
#include <string>

#include "content/models/mesh_builder.h"
#include "content/models/terrain.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

// The four cells of a scenery atlas, side by side along u.
enum class AtlasCell { Bark, Foliage, Rock, Wood };
UvRect atlasCell(AtlasCell cell);

// Small tiling ground textures: grass, snow, sand.
TextureRef groundTexture(Ground ground);
// Bark, foliage, rock and wood of a ground: green woods, frosted, sun-bleached.
TextureRef sceneryAtlas(Ground ground);
// Black and white bands running along v, repeating along u (a zebra's coat).
TextureRef stripeTexture();

MaterialRef worldMaterial(std::string name, Color color, TextureRef texture = nullptr);
// "_TopColor", "_HorizonColor", "_BottomColor" of a ground's sky: rain clouds over
// the forest, pale snow light, hot desert haze.
MaterialRef skyMaterial(Ground ground, std::string name);
// An animal's coat: its natural colour, cold to the thermal view until swapped.
MaterialRef skinMaterial(std::string name, Color color, TextureRef texture = nullptr);
// What the thermal view shows an animal in: warm ("_Heat" 1) and glowing.
MaterialRef thermalMaterial(std::string name);
MaterialRef waterMaterial(std::string name);

// The ground's sun ("Directional Light", pitched down towards the valley) and the
// ambient light that goes with it.
Light& addSun(Runtime& rt, Ground ground);

}  // namespace orrin::content::models
