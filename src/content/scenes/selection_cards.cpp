/*
 * Builds the cards of a selection screen and connects their buttons to it. addCardRow appends each
 * card's button and frame to two lists in step, so one index finds both. addBackAndNext reads the
 * first button from that list, so a row with at least one card must be added before it.
 */
#include "content/scenes/selection_cards.h"

#include "content/scenes/first_run_guidance.h"
#include "content/scenes/menu_kit.h"

namespace orrin::content {

Card selectionCard(Runtime& rt, GameObject& parent, UiRect rect, const CardSpec& spec, Component& target) {
    namespace mk = menu;
    Card card;
    const float grow = 14;
    // The frame reaches 14 units past the card on each side: a 300 by 200 card gets a 328 by 228
    // frame.
    Image& frame = mk::picture(rt, spec.name + "Frame", parent,
                               {{rect.position.x - grow, rect.position.y - grow}, {rect.size.x + 2 * grow, rect.size.y + 2 * grow}},
                               "ButtonFace", mk::kGold);
    frame.gameObject().setActive(false);
    card.frame = &frame.gameObject();

    GameObject& object = rt.createObject(spec.name, &parent);
    Image& face = object.addComponent<Image>();
    face.sprite = spec.picture;
    face.rect = rect;
    Button& b = object.addComponent<Button>();
    b.rect = rect;
    b.bind(target, spec.op);
    card.button = &object;

    GameObject& cover = rt.createObject("Lock", &object);
    Image& shade = cover.addComponent<Image>();
    shade.color = {0, 0, 0, 0.62f};
    shade.rect = rect;
    GameObject& title = rt.createObject("Name", &object);
    Image& strip = title.addComponent<Image>();
    strip.color = mk::kPanel;
    strip.rect = {rect.position, {rect.size.x, 56}};
    mk::label(rt, "NameText", title, spec.title, {rect.position, {rect.size.x, 56}}, 32);
    // Without splitLock the icon and hint sit under the cover and are hidden along with it; with
    // it they can be switched apart from the dark shade.
    GameObject& lockParent = spec.splitLock ? rt.createObject("LockSign", &object) : cover;
    const float icon = 84;
    // Centred across the card: at a width of 300 the icon starts (300 - 84) / 2 = 108 units in.
    mk::picture(rt, "LockIcon", lockParent,
                {{rect.position.x + (rect.size.x - icon) / 2, rect.position.y + rect.size.y * 0.48f}, {icon, icon}}, "IconLock");
    mk::label(rt, "LockHint", lockParent, spec.lockHint, {{rect.position.x, rect.position.y + 60}, {rect.size.x, 50}}, 22,
              Text::Align::Center, mk::kGold);
    mk::addHighlight(rt, object, rect, spec.animating);
    return card;
}

// `screen` is a copy, but its members are references, so the entries land in the screen
// component's own lists.
void addCardRow(Runtime& rt, GameObject& canvas, SelectionScreen screen, std::initializer_list<CardSpec> specs,
                UiRect first, float step) {
    UiRect rect = first;
    for (const CardSpec& spec : specs) {
        const Card card = selectionCard(rt, canvas, rect, spec, screen.target);
        screen.levelsContent.emplace_back(card.button);
        screen.borders.emplace_back(card.frame);
        rect.position.x += step;
    }
}

void addBackAndNext(Runtime& rt, GameObject& canvas, SelectionScreen screen) {
    namespace mk = menu;
    mk::button(rt, "Back", canvas, {{40, 40}, {220, 80}}, {"Back", "IconBack", mk::kSlate, 30}, screen.target, "BlackButton");
    Button& next = mk::button(rt, "Start", canvas, {{1020, 40}, {220, 80}}, {"Next", "IconNext", mk::kAccent, 30},
                              screen.target, "SelectButton");
    next.gameObject().setActive(false);
    screen.Start_button = Ref<GameObject>(&next.gameObject());
    addFirstTimeHands(rt, canvas, {screen.levelsContent[0].get(), &next.gameObject()});
}

}  // namespace orrin::content
