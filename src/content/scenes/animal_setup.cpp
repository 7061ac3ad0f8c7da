#include "content/scenes/animal_setup.h"

#include <algorithm>
#include <array>

#include "animals/animal_poses.h"
#include "animals/animal_voice.h"
#include "animals/change_ai.h"
#include "animals/destroy_object.h"
#include "animals/enemy.h"
#include "animals/prison_dog_controller.h"
#include "content/models/animal_species.h"
#include "content/models/terrain.h"
#include "content/art/sound_list.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "shooting/damage_giver.h"
#include "shooting/damage_manager.h"

namespace orrin::content {

namespace {

namespace m = models;

// The highest a bite is aimed: the chest of a player standing on the same ground.
constexpr float kBiteHeight = 1.2f;

constexpr std::array<const char*, 8> kDangerous = {"Lion", "Bear", "Wolf", "Boar", "Gorilla", "Rhinoceros", "Elephant", "Hippopotamus"};

// Animals' voices are at full strength within this many metres: a call 20 m off is
// near full, one 200 m off is faint (inverse distance beyond).
constexpr float kVoiceReach = 15;

const m::SpeciesShape& shapeOf(const std::string& species) {
    const m::SpeciesShape* s = m::findShape(species);
    return s ? *s : m::genericShape();
}

struct Size {
    float radius, height, length;
};
Size sizeOf(const std::string& species) {
    const m::SpeciesShape& s = shapeOf(species);
    const float height = s.legLength + s.girth;
    return {std::clamp(std::max(s.width, s.girth) * 0.5f, 0.25f, 1.2f), std::max(height, 0.6f), s.length};
}

// How fast each kind of animal charges, units a second.
float chaseSpeed(const std::string& species) {
    if (species == "Elephant" || species == "Hippopotamus") return 5;
    if (species == "Gorilla" || species == "Bear") return 5.5f;
    return 6.5f;
}

// The animal's own collider or its body part's: what its ground check measures from.
bool hasBody(const GameObject& animal) {
    for (const Collider* c : animal.getComponentsInChildren<Collider>(true))
        if (!c->isTrigger) return true;
    return false;
}

void addBody(GameObject& animal, const Size& size) {
    if (hasBody(animal)) return;
    CapsuleCollider& body = animal.addComponent<CapsuleCollider>();
    body.radius = size.radius;
    body.height = std::max(size.length, 2 * size.radius);
    body.direction = 2;  // along the body
    body.center = {0, size.height * 0.6f, 0};
}

// The dead bodies an animal turns into play their fall and go after 5 s.
void addDeadBodyFall(GameObject& animal) {
    if (const DamageManager* health = animal.getComponent<DamageManager>())
        for (const Ref<GameObject>& body : health->deadbody)
            if (GameObject* b = body.get(); b && !b->getComponent<DestroyObject>()) b->addComponent<DestroyObject>();
}

}  // namespace

bool isDangerous(const std::string& species) {
    return std::find(kDangerous.begin(), kDangerous.end(), species) != kDangerous.end();
}

std::string aggressiveName(const std::string& species) { return species + "Aggressive"; }

void addRoaming(GameObject& animal, const std::string& species) {
    const Size size = sizeOf(species);
    addBody(animal, size);
    addDeadBodyFall(animal);
    CharacterMotor& motor = animal.addComponent<CharacterMotor>();
    motor.radius = size.radius;
    motor.height = std::max(size.height, 2 * size.radius);
    motor.center = {0, motor.height / 2, 0};
    motor.stepOffset = std::min(0.5f, motor.height * 0.3f);
    // Animals stand among each other without climbing over their neighbours, and on the
    // terrain's sampled height (see Enemy): the motor's sweeps meet only obstacles.
    motor.collisionMask = ~((1u << m::kAnimalLayer) | (1u << m::kTerrainLayer));
    animal.addComponent<Enemy>();
    addWorldSound(animal, animalVoice(species) + "Call", kVoiceReach, false);
    AnimalVoice& voice = animal.addComponent<AnimalVoice>();
    voice.call = soundClip(animalVoice(species) + "Call");
    voice.alarm = soundClip(animalVoice(species) + "Alarm");
}

GameObject& buildAggressive(Runtime& rt, GameObject& parent, m::AnimalKit& kit, const std::string& species) {
    GameObject& animal = kit.buildTemplate(rt, parent, species);
    animal.setName(aggressiveName(species));
    const Size size = sizeOf(species);
    NavMeshAgent& agent = animal.addComponent<NavMeshAgent>();
    agent.speed = chaseSpeed(species);
    agent.acceleration = 12;
    agent.radius = size.radius;
    agent.height = size.height;
    agent.setEnabled(false);  // switched on by the chase
    AudioSource& voice = animal.addComponent<AudioSource>();
    voice.spatialBlend = 1;
    voice.minDistance = kVoiceReach;
    animal.addComponent<Animator>();
    animal.addComponent<AnimalPoses>();
    addBody(animal, size);
    addDeadBodyFall(animal);

    // The bite: a trigger just in front of the head, reaching a little past the stopping
    // distance, and no higher than a standing player's chest (a tall animal's head is above it).
    GameObject& jaws = rt.createTemplate(kAttackColliderName, &animal);
    jaws.setTag(kAttackTag);
    jaws.transform().localPosition = {0, std::min(size.height * 0.6f, kBiteHeight), size.length * 0.5f + 0.4f};
    CapsuleCollider& bite = jaws.addComponent<CapsuleCollider>();
    bite.isTrigger = true;
    bite.radius = 0.8f;
    bite.height = 1.8f;
    bite.direction = 2;
    bite.setEnabled(false);
    jaws.addComponent<damageGiver>();  // ten points off the player per bite

    PrisonDogcontroller& dog = animal.addComponent<PrisonDogcontroller>();
    dog.punchRate = 1.5f;
    dog.navstopdistance = 1.4f + size.length * 0.5f;
    dog.enemycol = &bite;
    dog.barksound = soundClip(animalVoice(species) + "Growl");
    dog.attacksound = soundClip(animalVoice(species) + "Attack");
    return animal;
}

GameObject& buildTurning(Runtime& rt, GameObject& parent, m::AnimalKit& kit, const std::string& species, GameObject& aggressive) {
    GameObject& animal = kit.buildTemplate(rt, parent, species);
    addRoaming(animal, species);
    animal.addComponent<NavMeshAgent>().setEnabled(false);
    ChangeAi& turn = animal.addComponent<ChangeAi>();
    turn.AggrasiveModel = &aggressive;
    return animal;
}

}  // namespace orrin::content
