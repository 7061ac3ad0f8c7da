/*
 * Keeps a character's health and carries out its death. ApplyDamage and Damage differ in sound,
 * bar frame and animation, then both go through lose(), which updates the bar and calls Death() at
 * zero or below. Death() branches on the object's tag: a player fails the level and stops time, an
 * enemy is reported to the mission handler.
 */
#include "shooting/damage_character.h"

#include "missions/orrin_mission_handler.h"
#include "platform/animation.h"
#include "platform/runtime.h"
#include "state/hunt_hud.h"

namespace orrin {

DamageCharacter::DamageCharacter() {
    op("ApplyDamage", &DamageCharacter::ApplyDamage);
    op("Damage", &DamageCharacter::Damage);
    op("Death", &DamageCharacter::Death);
    op("Fail", &DamageCharacter::Fail);
}

void DamageCharacter::start() {
    PlayerDied = false;
    currentHealth = TotalHealth;
    if (Image* bar = HealthBar.get()) bar->setFill(1);
}

void DamageCharacter::play(const AudioClipRef& clip) {
    if (AudioSource* s = audioSource.get(); s && clip) s->playOneShot(clip);
}

void DamageCharacter::setFrame(bool shown) {
    // The frame is the bar's parent object, so switching it hides or shows the bar along with it.
    if (Image* bar = HealthBar.get())
        if (GameObject* frame = bar->gameObject().transform().parent()) frame->setActive(shown);
}

void DamageCharacter::lose(float damage) {
    currentHealth -= damage;
    // The fill is a share of the total, so 30 left of 100 gives 0.3; a total of zero or less gives
    // 0 and avoids the division.
    if (Image* bar = HealthBar.get()) bar->setFill(TotalHealth > 0 ? currentHealth / TotalHealth : 0);
    // PlayerDied is set for the player alone. For other characters the repeat is stopped by died_
    // inside Death().
    if (currentHealth <= 0 && !PlayerDied) Death();
}

void DamageCharacter::ApplyDamage(float damage) {
    if (gameObject().compareTag("Player")) play(hitsound);
    setFrame(true);
    lose(damage);
}

void DamageCharacter::Damage(float damage) {
    play(hitsound);
    if (gameObject().name().find("Lion") != std::string::npos)
        if (Animator* animator = getComponent<Animator>()) animator->setTrigger("Hit");
    lose(damage);
}

void DamageCharacter::Death() {
    // Each character dies once: further hits past zero change nothing.
    if (died_) return;
    died_ = true;
    setFrame(false);
    Runtime& rt = runtime();
    // The replacement is optional; the tag branches below run with or without it.
    if (const GameObject* death = DeathObject.get()) {
        rt.instantiate(*death, transform().position(), transform().rotation());
        rt.destroy(gameObject());
    }
    if (gameObject().compareTag("Player")) {
        play(deadSound);
        HuntHud::instance(rt).Level_Failed();
        PlayerDied = true;
        rt.setTimeScale(0);
    }
    if (gameObject().compareTag("Enemy")) {
        if (Orrin_MissionHandler* handler = Orrin_MissionHandler::instance.get()) handler->EnemyKilled();
        play(deadSound);
    }
}

void DamageCharacter::Fail() { HuntHud::instance(runtime()).Level_Failed(); }

}  // namespace orrin
