#pragma once
// The object layers the gameplay scene's cameras and motors tell apart, in one place so
// no two kinds of object share a layer by accident (the player's camera leaves the gun
// layer to the gun camera: a terrain there would not be drawn at all).
namespace orrin::content::models {

inline constexpr int kAnimalLayer = 8;   // the thermal camera draws only this layer
inline constexpr int kGunLayer = 9;      // the first-person rifle, drawn by its own camera
inline constexpr int kTerrainLayer = 10; // rays see it; animals' motors leave it out and stand on its sampled height

}  // namespace orrin::content::models
