/*
 * Swaps sound sources and listeners by enabling one side and disabling the other as a panel opens,
 * and the reverse as it closes. The earlier state is not remembered: closing sets fixed values.
 */
#include "screens/sound_switches.h"

#include "platform/runtime.h"

namespace orrin {

namespace {
template <class T>
void setOn(const Ref<T>& c, bool on) {
    // An empty reference is passed over, so a panel may leave either side unset.
    if (T* t = c.get()) t->setEnabled(on);
}
}  // namespace

void SoundChange::onEnable() {
    setOn(GP, false);
    setOn(Loading, true);
}

void SoundChange::onDisable() {
    setOn(GP, true);
    setOn(Loading, false);
}

void SoundChangePanel::onEnable() {
    setOn(GPSound, false);
    setOn(Panelsound, true);
}

void SoundChangePanel::onDisable() {
    setOn(GPSound, true);
    setOn(Panelsound, false);
}

void EnableAudio::onEnable() { setOn(AudioOther, false); }
void EnableAudio::onDisable() { setOn(AudioOther, true); }

void onenabledisablecamera::setCameraHearing(bool on) {
    if (GameObject* camera = runtime().find("FPSCamera"))
        if (AudioListener* ears = camera->getComponent<AudioListener>()) ears->setEnabled(on);
}

}  // namespace orrin
