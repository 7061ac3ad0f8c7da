#pragma once
// A health bar for the player and for mission enemies. The player dies once: the
// failure panel opens and time stops. An enemy dies once too: the mission counts it.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class DamageCharacter : public Component {
public:
    float TotalHealth = 100;
    float currentHealth = 0;
    Ref<GameObject> DeathObject;  // template, optional
    Ref<Image> HealthBar;         // its parent object is the bar's frame
    AudioClipRef hitsound, deadSound;
    Ref<AudioSource> audioSource;
    bool PlayerDied = false;

    DamageCharacter();

    void start() override;
    void ApplyDamage(float damage);
    void Damage(float damage);
    void Death();
    void Fail();
    bool dead() const { return died_; }

private:
    void play(const AudioClipRef& clip);
    void setFrame(bool shown);
    void lose(float damage);
    bool died_ = false;
};

}  // namespace orrin
