// The ground selection: forest, snow and desert cards under their own weather, each
// locked until forest progress opens it.
#include "content/menu_kit.h"
#include "content/first_run_guidance.h"
#include "content/menu_scenes.h"
#include "content/selection_cards.h"
#include "screens/orrin_modeselection.h"

namespace orrin::content {

// Builds the selection menu on a shared menu base and wires it to one Orrin_ModeSelection
// component on the canvas. The loop turns the three specs into cards and appends each card's
// button and frame to the screen's lists, so both lists follow the spec order and index 0 is the
// forest. The later steps lean on that order and on the cards existing already: the forest card is
// opened by index, and the first-time hands point at it and at the Next button.
void buildGroundSelection(Runtime& rt, Scene&) {
    namespace mk = menu;
    const mk::MenuBase base = mk::buildMenuBase(rt, "Choose your hunting ground");
    GameObject& canvas = *base.canvas;
    auto& screen = canvas.addComponent<Orrin_ModeSelection>();

    const CardSpec specs[] = {
        {"Forest", "CardForest", "FOREST", "", "Environmen_SelForest", true, false},
        {"Snow", "CardSnow", "SNOW", "Win forest level 6", "Environmen_SelSnow", false, false},
        {"Desert", "CardDesert", "DESERT", "Win forest level 12", "Desert_Selection", false, false},
    };
    // The step of 390 leaves a gap of 30 between cards 360 wide: they start at 70, 460 and 850.
    float x = 70;
    for (const CardSpec& spec : specs) {
        const Card card = selectionCard(rt, canvas, {{x, 200}, {360, 340}}, spec, screen);
        screen.levelsContent.emplace_back(card.button);
        screen.borders.emplace_back(card.frame);
        x += 390;
    }
    // The forest is always open.
    screen.levelsContent[0]->transform().child(0)->setActive(false);

    mk::button(rt, "Back", canvas, {{40, 40}, {220, 80}}, {"Back", "IconBack", mk::kSlate, 30}, screen, "BlackButton");
    Button& next = mk::button(rt, "Start", canvas, {{1020, 40}, {220, 80}}, {"Next", "IconNext", mk::kOrange, 30}, screen,
                              "SelectButton");
    // Next starts hidden; the screen keeps a reference to it in Start_button.
    next.gameObject().setActive(false);
    screen.Start_button = Ref<GameObject>(&next.gameObject());
    addFirstTimeHands(rt, canvas, {screen.levelsContent[0].get(), &next.gameObject()});
    screen.Alert1 = Ref<GameObject>(&mk::alert(rt, canvas, "Alert1", "Snow opens once forest level 6 is won.", screen, "Alert1Off"));
    screen.Alert2 = Ref<GameObject>(&mk::alert(rt, canvas, "Alert2", "Desert opens once forest level 12 is won.", screen, "Alert2Off"));
    mk::bindBackKey(rt, canvas, screen, "BlackButton");
}

}  // namespace orrin::content
