// The ground selection: forest, snow and desert cards under their own weather, each
// locked until forest progress opens it.
#include "content/scenes/menu_kit.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/selection_cards.h"
#include "screens/orrin_modeselection.h"

namespace orrin::content {

void buildGroundSelection(Runtime& rt, Scene&) {
    namespace mk = menu;
    const mk::MenuBase base = mk::buildMenuBase(rt, "Choose your hunting ground");
    GameObject& canvas = *base.canvas;
    auto& screen = canvas.addComponent<Orrin_ModeSelection>();

    // The card row and the Back and Next buttons below share this one value, so both work on the
    // same screen component.
    const SelectionScreen cards = selectionScreen(screen);
    // Forest has to stay first in the row: the code after it takes entry 0 of levelsContent as the
    // forest card and switches off that card's child 0.
    addCardRow(rt, canvas, cards,
               {{"Forest", "CardForest", "FOREST", "", "Environmen_SelForest", true, false},
                {"Snow", "CardSnow", "SNOW", "Win forest level 6", "Environmen_SelSnow", false, false},
                {"Desert", "CardDesert", "DESERT", "Win forest level 12", "Desert_Selection", false, false}},
               {{70, 200}, {360, 340}}, 390);
    // The forest is always open.
    screen.levelsContent[0]->transform().child(0)->setActive(false);
    addBackAndNext(rt, canvas, cards);
    // The levels named in the two alerts, 6 and 12, repeat the card texts above, so change them
    // together. They are only words: nothing in this function compares a level.
    screen.Alert1 = Ref<GameObject>(&mk::alert(rt, canvas, "Alert1", "Snow opens once forest level 6 is won.", screen, "Alert1Off"));
    screen.Alert2 = Ref<GameObject>(&mk::alert(rt, canvas, "Alert2", "Desert opens once forest level 12 is won.", screen, "Alert2Off"));
    mk::bindBackKey(rt, canvas, screen, "BlackButton");
}

}  // namespace orrin::content
