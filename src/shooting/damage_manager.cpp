/*
 * Takes an animal from its hits to its dead body. The four-argument ApplyDamage subtracts health
 * and calls Dead() at once with the given suffix; the three-argument one just subtracts, and
 * update() notices the spent health and picks a body at random. Dead() handles the kill
 * bookkeeping first and the body swap second.
 */
#include "shooting/damage_manager.h"

#include "missions/score_manager.h"
#include "platform/runtime.h"
#include "shooting/coins.h"
#include "state/hunt_hud.h"

namespace orrin {

namespace {
constexpr double kBodyLies = 5, kAnimalGoes = 1;

void copyChildren(const GameObject& from, GameObject& to) {
    for (GameObject* child : to.transform().children()) {
        GameObject* match = nullptr;
        // Children are paired by name, and among duplicates the last one wins. A child without a
        // partner keeps its own pose, and so does everything below it.
        for (GameObject* c : from.transform().children())
            if (c->name() == child->name()) match = c;
        if (!match) continue;
        child->transform().localPosition = match->transform().localPosition;
        child->transform().localRotation = match->transform().localRotation;
        copyChildren(*match, *child);
    }
}
}  // namespace

void copyPose(const GameObject& from, GameObject& to) {
    to.transform().setPositionAndRotation(from.transform().position(), from.transform().rotation());
    copyChildren(from, to);
}

void DamageManager::awake() { inst = this; }

void DamageManager::update() {
    if (hp <= 0) Dead(runtime().random().range(0, static_cast<int>(deadbody.size())));
}

void DamageManager::ApplyDamage(int damage, Vec3 velosity, float distance, int suffix) {
    if (hp < 1) return;
    ApplyDamage(damage, velosity, distance);
    if (hp <= 0) Dead(suffix);
}

void DamageManager::ApplyDamage(int damage, Vec3, float distance) {
    if (hp < 1) return;
    hp -= damage;
    distancedamage = distance;
}

void DamageManager::Dead(int suffix) {
    Runtime& rt = runtime();
    // update() calls Dead() again each frame while the animal stays active with no health left, so
    // isDead keeps the counter, the coins and the score to one round.
    if (!isDead) {
        isDead = true;
        KilledAnimal += 1;
        addCoins(rt, kKillReward);
        HuntHud::instance(rt).Complete_level();
        // Scored once with the kill (an animal left standing would score every frame).
        AfterDead(suffix);
    }
    // An index outside the list, as with an empty deadbody, skips the swap; the kill has been
    // counted by then.
    if (suffix < 0 || suffix >= static_cast<int>(deadbody.size()) || !hasObject()) return;
    const GameObject* variant = deadbody[static_cast<std::size_t>(suffix)].get();
    if (!variant) return;
    GameObject& body = rt.instantiate(*variant, transform().position(), transform().rotation());
    copyPose(gameObject(), body);
    rt.destroy(body, kBodyLies);
    HuntHud::instance(rt).startRoutine(HuntHud::kSliderOffRoutine);
    rt.destroy(gameObject(), kAnimalGoes);
    // The object is removed after a delay, so it is switched off now to keep it from showing
    // beside the body, whose pose was copied from it above.
    gameObject().setActive(false);
}

void DamageManager::AfterDead(int suffix) {
    // Suffix 2 multiplies the score by five: a Score of 10 becomes 50.
    const int score = suffix == 2 ? Score * 5 : Score;
    if (ScoreManager* overlay = runtime().findObjectOfType<ScoreManager>()) overlay->AddScore(score, distancedamage);
}

}  // namespace orrin
