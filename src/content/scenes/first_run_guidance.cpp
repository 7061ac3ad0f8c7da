#include "content/scenes/first_run_guidance.h"

#include <algorithm>
#include <string>

#include "content/scenes/menu_kit.h"
#include "platform/ui.h"
#include "screens/first_run_hints.h"

namespace orrin::content {

namespace {

constexpr float kHandSize = 100;

UiRect rectOf(const GameObject& o) {
    if (const Button* b = o.getComponent<Button>()) return b->rect;
    if (const Image* i = o.getComponent<Image>()) return i->rect;
    return {};
}

// The tutorial's steps: object 0 while the briefing is read and 5 s into the hunt,
// 1 and 2 together, then 3 and 4.
struct Tip {
    const char* text;
    float y;
};
constexpr Tip kTips[] = {
    {"Move the mouse to look around", 580},
    {"Right button: open the scope", 580},
    {"Wheel or E / Q: zoom in and out", 524},
    {"Left button or Space: fire", 580},
    {"Head, heart and brain shots pay the most", 580},
};

}  // namespace

void addFirstTimeHands(Runtime& rt, GameObject& canvas, const std::vector<GameObject*>& targets) {
    // Built hidden and shown once its hands are set: the hint looks at them when enabled.
    GameObject& hint = rt.createObject("FirstTimeHint", &canvas);
    hint.setActive(false);
    First_Time_Hand& hands = hint.addComponent<First_Time_Hand>();
    for (GameObject* target : targets) {
        if (!target) continue;
        const UiRect r = rectOf(*target);
        // The fingertip (near the picture's bottom, left of its middle) rests on the
        // target's right-hand part, the hand rising from it over the target's corner.
        const Vec2 tip{r.position.x + r.size.x - 22, r.position.y + std::min(r.size.y * 0.35f, 60.0f)};
        const UiRect at{{tip.x - 0.42f * kHandSize, tip.y - 0.03f * kHandSize}, {kHandSize, kHandSize}};
        Image& hand = menu::picture(rt, "Hand", *target, at, "IconHand");
        hand.gameObject().setActive(false);
        hands.Hand.emplace_back(&hand.gameObject());
    }
    hint.setActive(true);
}

void addFirstRunGuidance(Runtime& rt, GameObject& canvas) {
    if (GameObject* briefing = canvas.transform().find("ObjectivePanel"))
        rt.createObject("FirstTimeSeen", briefing).addComponent<First_Time_Hand>().Off_FT_InGamePlay = true;

    GameObject& root = rt.createObject("Tutorial", &canvas);
    TutorialHandler& tutorial = root.addComponent<TutorialHandler>();
    int n = 0;
    for (const Tip& tip : kTips) {
        GameObject& o = rt.createObject("Tip" + std::to_string(n++), &root);
        const UiRect rect{{390, tip.y}, {500, 48}};
        Image& back = o.addComponent<Image>();
        back.rect = rect;
        back.color = Color::fromBytes(0, 0, 0, 150);
        Text& text = o.addComponent<Text>();
        text.rect = rect;
        text.text = tip.text;
        text.fontSize = 28;
        text.color = menu::kGold;
        o.setActive(false);
        tutorial.TutorialObjects.emplace_back(&o);
    }
    if (GameObject* ok = canvas.transform().find("ObjectivePanel/OkButton"))
        if (Button* b = ok->getComponent<Button>()) b->bind(tutorial, "StartTutorial");
}

}  // namespace orrin::content
