#pragma once
// Panels that silence the gameplay sound (or the game camera's hearing) while
// they are open and give it back when they close.
#include "platform/audio.h"
#include "platform/component.h"

namespace orrin {

class SoundChange : public Component {
public:
    Ref<AudioSource> GP;
    Ref<AudioSource> Loading;
    void onEnable() override;
    void onDisable() override;
};

class SoundChangePanel : public Component {
public:
    Ref<AudioSource> GPSound;
    Ref<AudioSource> Panelsound;
    void onEnable() override;
    void onDisable() override;
};

class EnableAudio : public Component {
public:
    Ref<AudioListener> AudioOther;
    void onEnable() override;
    void onDisable() override;
};

// The listener of the scene object "FPSCamera" is off while this object is enabled.
class onenabledisablecamera : public Component {
public:
    void onEnable() override { setCameraHearing(false); }
    void onDisable() override { setCameraHearing(true); }

private:
    void setCameraHearing(bool on);
};

}  // namespace orrin
