/*
 * Filters trigger entries down to the player, then matches keywords in its own object's name and
 * acts on the linked objects. The bridge's fall goes through a delayed operation registered by
 * name in the constructor; the other actions happen at once.
 */
#include "animals/triggerscript.h"

#include <string>

#include "animals/player_lookup.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

// The search goes through the parents, so the linked object may be a child of the animated one.
void enableAnimator(const Ref<GameObject>& object) {
    if (GameObject* o = object.get())
        if (Animator* a = o->getComponentInParent<Animator>()) a->setEnabled(true);
}

}  // namespace

triggerscript::triggerscript() { op("bridgeRigidBody1", &triggerscript::bridgeRigidBody1); }

void triggerscript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kPlayerTag)) return;
    const std::string& name = gameObject().name();
    // A case-sensitive substring match, so numbered copies such as "Circle (3)" still count.
    const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    // These are separate tests, not an else chain: "defaultCircle" would play both sounds and show
    // both effects, even though the first match already deactivates the trigger.
    if (has("default")) {
        play(coinAudio);
        setActive(Hitparticle, true);
        gameObject().setActive(false);
    }
    if (has("Circle")) {
        play(checkpointClip);
        setActive(Hitparticle1, true);
        gameObject().setActive(false);
    }
    if (has("bridge_stick-triiger")) invoke("bridgeRigidBody1", 0.2);
    if (has("bridgeAnimator")) enableAnimator(bridgeAnimator);
    if (has("GoDownPlank")) enableAnimator(downPlank);
    if (has("GoUpPlank")) {
        enableAnimator(downPlank);
        enableAnimator(upPlank);
    }
    if (has("OffsetTrue")) gameObject().setActive(false);
    if (has("OffsetFalse")) gameObject().setActive(false);
    if (has("WaterColorQuad")) runtime().log().write("Hahahaha");
    if (has("fireopener"))
        for (const Ref<GameObject>& fire : fireOpeners) setActive(fire, true);
}

void triggerscript::bridgeRigidBody1() {
    if (Rigidbody* body = gameObject().getComponentInParent<Rigidbody>()) {
        // A kinematic body ignores gravity, so both settings must change for the bridge to fall.
        body->useGravity = true;
        body->isKinematic = false;
    }
}

}  // namespace orrin
