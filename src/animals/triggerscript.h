#pragma once
// Scenery that reacts when the player walks into a trigger volume, by keywords in the
// trigger object's name; a name with several keywords does each of their actions:
//   "default"  pick-up: coin sound, effect, the trigger goes
//   "Circle"   checkpoint: checkpoint sound, effect, the trigger goes
//   "bridge_stick-triiger"  0.2 s later the bridge's rigid body falls ("bridgeRigidBody1")
//   "bridgeAnimator", "GoDownPlank", "GoUpPlank"  start the bridge's or planks' animators
//   "OffsetTrue", "OffsetFalse"  the trigger goes
//   "WaterColorQuad"  a log line
//   "fireopener"  the fire objects light up
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class Collider;

class triggerscript : public Component {
public:
    Ref<GameObject> Hitparticle, Hitparticle1;
    Ref<AudioSource> coinAudio, checkpointClip;
    Ref<GameObject> bridgeAnimator, downPlank, upPlank;
    std::vector<Ref<GameObject>> fireOpeners;

    triggerscript();
    void onTriggerEnter(Collider& other) override;
    void bridgeRigidBody1();
};

}  // namespace orrin
