/*
 * Casts one ray per frame from the camera and turns what it strikes into crosshair colour, labels
 * and an outline. A hit on a Head or Body object fills the labels; a miss or a hit on something
 * else ends in clearAim, which takes the whole display back. rayOk carries the fact that an
 * outline was switched on from update to clearAim, so the search through the scene runs once per
 * lost target and not on each empty frame.
 */
#include "shooting/cam_ray.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "state/scene_singleton.h"

namespace orrin {

namespace {
void showText(const Ref<Text>& t, bool on, const std::string& text = {}) {
    if (Text* label = t.get()) {
        label->gameObject().setActive(on);
        if (on) label->text = text;
    }
}

// Climbs to the topmost parent, because the ray strikes a part of the animal while the outline is
// looked up on its root.
Outline* outlineOf(GameObject& o) {
    GameObject* root = &o;
    while (root->transform().parent()) root = root->transform().parent();
    return root->getComponent<Outline>();
}
}  // namespace

camRAy& camRAy::instance(Runtime& rt) { return SceneSingleton<camRAy>::instance(rt); }

std::string camRAy::rangeText(float range) { return std::to_string(static_cast<long>(std::lround(range))) + "M"; }

void camRAy::FirstDetected(BulletFlight& b, HitReceiver& target, Vec3 point) { ActionPreset::FirstDetected(b, target, point); }

void camRAy::setAim(bool green) {
    if (Image* aim = simpleAim.get()) {
        aim->color = green ? Color::green() : Color::red();
        if (Animator* a = aim->getComponent<Animator>()) a->setEnabled(green);
    }
}

void camRAy::clearAim() {
    showText(BodyDetectiontext, false);
    showText(showDistance, false);
    setAim(false);
    // Only when a highlight may be on: the look-up walks every object.
    if (!rayOk) return;
    // Lowered before the search, so the next frame without a target returns early.
    rayOk = false;
    Runtime& rt = runtime();
    head.clear();
    body.clear();
    for (GameObject* o : rt.findAllWithTag("Head")) head.emplace_back(o);
    for (GameObject* o : rt.findAllWithTag("Body")) body.emplace_back(o);
    // Several tagged parts can lead to the same root; the enabled() test skips an outline that an
    // earlier part has already switched off.
    for (const auto* list : {&head, &body})
        for (const Ref<GameObject>& o : *list)
            if (GameObject* g = o.get())
                if (Outline* outline = outlineOf(*g); outline && outline->enabled()) outline->setEnabled(false);
}

void camRAy::update() {
    PhysicsWorld* world = runtime().physics();
    if (!world) return;
    const Vec3 from = transform().position();
    const auto hit = world->raycast(from, transform().forward(), kRange, kLayerMask);
    if (!hit) {
        // Off the animal into the sky: the aim is cleared, as over the ground.
        bullet.reset();
        clearAim();
        return;
    }
    GameObject& o = *hit->object;
    HitReceiver* receiver = o.getComponent<HitReceiver>();
    bullet = receiver;
    const bool zone = o.compareTag("Head") || o.compareTag("Body");
    if (receiver) {
        setAim(true);
        if (zone)
            if (Outline* outline = outlineOf(o)) {
                outline->setEnabled(true);
                rayOk = true;
            }
    }
    // A receiver without a zone tag was coloured green just above; clearAim turns it red again
    // within the same frame.
    if (!zone) {
        clearAim();
        return;
    }
    // Measured to the origin of the struck object, not to the point where the ray met its
    // collider.
    const float range = Vec3::distance(from, o.transform().position());
    if (o.compareTag("Head")) {
        showText(BodyDetectiontext, true, "HEAD");
        dist = range;
    } else {
        showText(BodyDetectiontext, true, "BODY");
    }
    showText(showDistance, true, rangeText(range));
}

}  // namespace orrin
