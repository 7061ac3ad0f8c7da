#include "animals/animal_census.h"

#include <algorithm>

#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "animals/tutorial_animal.h"
#include "platform/runtime.h"
#include "shooting/damage_manager.h"

namespace orrin {

namespace {

// Aggressive models are named after their species with this suffix.
constexpr std::string_view kAggressive = "Aggressive";

std::string speciesOf(const std::string& name) {
    // The strict size test keeps a name that is nothing but the suffix: "WolfAggressive" gives
    // "Wolf", "Aggressive" stays whole.
    if (name.size() > kAggressive.size() && name.ends_with(kAggressive)) return name.substr(0, name.size() - kAggressive.size());
    return name;
}

// The briefing's showcase animal is part of the picture, not of the hunt.
bool showsInBriefing(const TutorialAnimal* tutorial, const GameObject& o) {
    if (!tutorial) return false;
    return std::any_of(tutorial->Animals.begin(), tutorial->Animals.end(), [&](const Ref<GameObject>& a) { return a.get() == &o; });
}

}  // namespace

std::vector<AnimalStatus> livingAnimals(Runtime& rt) {
    std::vector<AnimalStatus> out;
    const TutorialAnimal* tutorial = TutorialAnimal::instance.get();
    for (GameObject* o : rt.allObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const PrisonDogcontroller* dog = o->getComponent<PrisonDogcontroller>();
        const Enemy* roamer = o->getComponent<Enemy>();
        const DamageManager* health = o->getComponent<DamageManager>();
        // An animal is what has health or a behaviour; one with health alone stands still.
        if (!dog && !roamer && !health) continue;
        if (showsInBriefing(tutorial, *o)) continue;
        AnimalStatus s{o->name(), speciesOf(o->name()), o->transform().position(),
                       dog ? dog->behaviour() : roamer ? "roaming" : "standing", {}};
        if (health) {
            s.health = static_cast<float>(health->hp);
            if (health->isDead) s.behaviour = "dead";
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace orrin
