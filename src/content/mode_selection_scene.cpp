// The mode selection: easy or challenge; the challenge card is locked until forest
// level 6 is won.
#include "content/menu_kit.h"
#include "content/first_run_guidance.h"
#include "content/menu_scenes.h"
#include "content/selection_cards.h"
#include "screens/orrin_modeselection1.h"

namespace orrin::content {

void buildModeSelection(Runtime& rt, Scene&) {
    namespace mk = menu;
    const mk::MenuBase base = mk::buildMenuBase(rt, "Choose the mode");
    GameObject& canvas = *base.canvas;
    // Added before the cards and buttons, because each of them is handed this component along with
    // a handler name.
    auto& screen = canvas.addComponent<Orrin_ModeSelection1>();

    // The order matters: the easy card becomes levelsContent[0], which the code after the loop
    // relies on.
    const CardSpec specs[] = {
        {"Easy", "CardEasy", "EASY", "", "onEasyButton", true, true},
        {"Challenge", "CardChallenge", "CHALLENGE", "Win forest level 6", "onBossButton", false, true},
    };
    mk::label(rt, "EasyHint", canvas, "Head and body shots", {{150, 150}, {440, 40}}, 22);
    mk::label(rt, "ChallengeHint", canvas, "Heart, lung and brain shots; thermal view", {{690, 150}, {440, 40}}, 22);
    float x = 150;
    for (const CardSpec& spec : specs) {
        const Card card = selectionCard(rt, canvas, {{x, 210}, {440, 330}}, spec, screen);
        screen.levelsContent.emplace_back(card.button);
        screen.borders.emplace_back(card.frame);
        // The cards start at 150 and 690, in line with the hints above; at 440 wide they leave a
        // gap of 100.
        x += 540;
    }
    // The easy mode has no lock.
    for (int child : {0, 2}) screen.levelsContent[0]->transform().child(child)->setActive(false);

    mk::button(rt, "Back", canvas, {{40, 40}, {220, 80}}, {"Back", "IconBack", mk::kSlate, 30}, screen, "BlackButton");
    Button& next = mk::button(rt, "Start", canvas, {{1020, 40}, {220, 80}}, {"Next", "IconNext", mk::kOrange, 30}, screen,
                              "SelectButton");
    // Next starts hidden, and the screen gets a reference to it as Start_button.
    next.gameObject().setActive(false);
    screen.Start_button = Ref<GameObject>(&next.gameObject());
    // Must come after the loop and after Next is made, since it takes the easy card's button and
    // the Next button.
    addFirstTimeHands(rt, canvas, {screen.levelsContent[0].get(), &next.gameObject()});
    screen.Alert1 = Ref<GameObject>(
        &mk::alert(rt, canvas, "Alert1", "The challenge mode opens once forest level 6 is won.", screen, "Alert1Off"));
    // The back key is given the same name as the Back button, so both leave the same way.
    mk::bindBackKey(rt, canvas, screen, "BlackButton");
}

}  // namespace orrin::content
