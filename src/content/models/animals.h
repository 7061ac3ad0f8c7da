#pragma once
// Rigid animal models built from their body plans, as templates the level copies.
//
// The tree of one animal (every object on kAnimalLayer):
//   <species>                root; the Animation with the clips of animal_clips.h
//     <species>Body          first child: the torso, a SkinnedMeshRenderer whose material
//                            is the animal's look (the thermal view swaps it); SkinParts
//       Neck / Head          head with EarL, EarR and Trunk, Tusks, Horns, Antlers, Mane
//       LegFL, LegFR, LegBL, LegBR, each with LowerLeg
//       Tail, Mane or Bristles
//     Heart, LungAnim, Brain Prefeb   organ zones tagged "Heart", "Lungs", "Brain",
//                                     each with an inactive glowing highlight first
// Hit-zone colliders go on the root (body), Head and the organ zones.
#include <map>
#include <memory>
#include <string>

#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

inline constexpr int kAnimalLayer = 8;

struct AnimalCounts {
    int parts = 0, vertices = 0, triangles = 0;
};

// Builds each species' meshes, materials and clips once; the templates of one scene
// share them, and so do their copies.
class AnimalKit {
public:
    AnimalKit();
    ~AnimalKit();
    AnimalKit(const AnimalKit&) = delete;
    AnimalKit& operator=(const AnimalKit&) = delete;

    // The coat: the species' natural colour (a zebra's stripes), cold to the thermal view.
    MaterialRef skin(const std::string& species);
    // A template of the species under `parent`; a name without a body plan of its own
    // gets a plain grazer's.
    GameObject& buildTemplate(Runtime& rt, GameObject& parent, const std::string& species);
    // What one animal of the species draws.
    AnimalCounts counts(const std::string& species);

    struct Model;  // a species' meshes, materials, clips and proportions

private:
    const Model& model(const std::string& species);
    std::map<std::string, std::unique_ptr<Model>> models_;
};

}  // namespace orrin::content::models
