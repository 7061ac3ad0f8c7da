/*
 * Moves and refreshes menu elements by polling: the components read the clock, a bar, a slider or
 * the stored state on each update and write the result to a transform, image or text.
 * DriftingCamera and ScrollContent also take a snapshot in start and compute every later position
 * from it, so errors do not add up.
 */
#include "content/scenes/menu_look.h"

#include <cmath>

#include "content/art/palette.h"

#include "platform/animation.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/stored_keys.h"

namespace orrin::content {

// `target` has to be set before this runs, because the offset is taken only once.
void DriftingCamera::start() { offset_ = transform().position() - target; }

void DriftingCamera::update() {
    const double t = runtime().time().realtime;
    // With the defaults, yaw is +6 degrees at 10 s, 0 at 20 s and -6 at 30 s.
    const float yaw = swingDegrees * static_cast<float>(std::sin(t * 2 * mathf::kPi / periodSeconds));
    transform().setPosition(target + Quat::euler({0, yaw, 0}) * offset_);
    transform().lookAt(target);
}

void TurnTable::update() { transform().rotate({0, degreesPerSecond * runtime().deltaTime(), 0}, true); }

void HighlightPulse::update() {
    Image* halo = glow.get();
    if (!halo) return;
    const Animator* a = getComponent<Animator>();
    const bool on = a && a->enabled();
    // The alpha swings between 0.15 and 0.65, about once every 1.6 s.
    halo->color.a = on ? 0.4f + 0.25f * static_cast<float>(std::sin(runtime().time().realtime * 4.0)) : 0.0f;
}

void ScrollContent::start() {
    // Elements added after start are not recorded and so do not scroll.
    for (Component* c : gameObject().getComponentsInChildren<Component>(true))
        if (UiRect* r = uiRectOf(*c)) placed_.push_back({Ref<Component>(c), *r});
}

void ScrollContent::lateUpdate() {
    // At value 0.5 and travel 600, every element sits 300 left of its recorded x.
    const float shift = bar ? bar->value() * travel : 0;
    for (const Placed& p : placed_)
        if (Component* c = p.element.get())
            if (UiRect* r = uiRectOf(*c)) r->position.x = p.rect.position.x - shift;
}

void SliderFill::update() {
    const Slider* s = slider.get();
    if (Image* image = getComponent<Image>(); image && s) image->setFill(s->normalizedValue());
}

void OwnedBadge::update() {
    Text* text = getComponent<Text>();
    if (!text) return;
    // Rifle 0 counts as owned without a stored entry.
    const bool owned = rifle == 0 || runtime().prefs().getInt(keys::gunKey(rifle)) != 0;
    text->text = owned ? "Owned" : notOwned;
    text->color = owned ? palette::kGood : palette::kGold;
}

void CoinLabel::update() {
    if (Text* text = getComponent<Text>()) text->text = orrin::menu::cashText(runtime());
}

}  // namespace orrin::content
