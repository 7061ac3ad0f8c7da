// The mode selection: easy or challenge; the challenge card is locked until forest
// level 6 is won.
#include "content/scenes/menu_kit.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/selection_cards.h"
#include "screens/orrin_modeselection1.h"

namespace orrin::content {

void buildModeSelection(Runtime& rt, Scene&) {
    namespace mk = menu;
    const mk::MenuBase base = mk::buildMenuBase(rt, "Choose the mode");
    GameObject& canvas = *base.canvas;
    auto& screen = canvas.addComponent<Orrin_ModeSelection1>();

    // The hints line up under the cards: the first at x 150, the second at 150 + 540 = 690, both
    // 440 wide.
    mk::label(rt, "EasyHint", canvas, "Head and body shots", {{150, 150}, {440, 40}}, 22);
    mk::label(rt, "ChallengeHint", canvas, "Heart, lung and brain shots; thermal view", {{690, 150}, {440, 40}}, 22);
    const SelectionScreen cards = selectionScreen(screen);
    // This has to run before the loop below, which needs the easy card at index 0 of the screen's
    // levelsContent. The loop picks the card's children 0 and 2 by position, so changing the order
    // in which a card's children are created would hide the wrong ones.
    addCardRow(rt, canvas, cards,
               {{"Easy", "CardEasy", "EASY", "", "onEasyButton", true, true},
                {"Challenge", "CardChallenge", "CHALLENGE", "Win forest level 6", "onBossButton", false, true}},
               {{150, 210}, {440, 330}}, 540);
    // The easy mode has no lock.
    for (int child : {0, 2}) screen.levelsContent[0]->transform().child(child)->setActive(false);
    addBackAndNext(rt, canvas, cards);
    // The panel starts hidden, and its OK button fires "Alert1Off" on the screen.
    screen.Alert1 = Ref<GameObject>(
        &mk::alert(rt, canvas, "Alert1", "The challenge mode opens once forest level 6 is won.", screen, "Alert1Off"));
    mk::bindBackKey(rt, canvas, screen, "BlackButton");
}

}  // namespace orrin::content
