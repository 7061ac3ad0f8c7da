/*
 * Walks the runtime's object list and turns each active object with a dog controller or an Enemy
 * into one status record. The dog's own behaviour wins when both are present. Health is filled in
 * only from a DamageManager, which can also override the behaviour with "dead".
 */
#include "animals/animal_census.h"

#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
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

}  // namespace

std::vector<AnimalStatus> livingAnimals(Runtime& rt) {
    std::vector<AnimalStatus> out;
    for (GameObject* o : rt.allObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const PrisonDogcontroller* dog = o->getComponent<PrisonDogcontroller>();
        const Enemy* roamer = o->getComponent<Enemy>();
        if (!dog && !roamer) continue;
        AnimalStatus s{o->name(), speciesOf(o->name()), o->transform().position(), dog ? dog->behaviour() : "roaming", {}};
        if (const DamageManager* health = o->getComponent<DamageManager>()) {
            s.health = static_cast<float>(health->hp);
            if (health->isDead) s.behaviour = "dead";
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace orrin
