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
//       Heart, LungAnim  chest zones tagged "Heart" and "Lungs", each with an inactive
//                        glowing highlight
//       Head/Brain Prefeb  the brain zone, tagged "Brain", at the top of the skull
// The root carries the DamageManager with the species' three dead bodies, the
// destroyyyy marker and a switched-off outline; the body object is the "Body" zone and
// the head the "Head" zone. Every zone is a solid collider with its hit component, on
// the part it belongs to, so it follows the walk and the fall.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/models/layers.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin::content::models {

struct AnimalCounts {
    int parts = 0, vertices = 0, triangles = 0;
};

// Builds each species' meshes, materials and clips once; the templates of one scene
// share them, and so do their copies. The dead bodies and effects it makes are
// templates of the scene being built: use one kit per scene build.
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
    // The species' dead-body variants 0-2 (templates, made once per kit): the same
    // parts, falling, with blood at the body, the neck or the head.
    std::vector<GameObject*> deadBodies(Runtime& rt, const std::string& species);
    static constexpr int kDeadBodyVariants = 3;
    // What one animal of the species draws.
    AnimalCounts counts(const std::string& species);

    struct Model;  // a species' meshes, materials, clips and proportions

private:
    const Model& model(const std::string& species);
    std::map<std::string, std::unique_ptr<Model>> models_;
    std::map<std::string, std::vector<GameObject*>> deadBodies_;
    GameObject* extras_ = nullptr;  // templates the animals share: dead bodies, blood
    GameObject* blood_ = nullptr;
    GameObject& extras(Runtime& rt);
};

}  // namespace orrin::content::models
