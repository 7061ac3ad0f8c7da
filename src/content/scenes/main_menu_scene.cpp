// The main menu: title, play, the settings panel, the three web pages, the progress
// reset and the exit question.
#include "content/loaders/product_settings.h"
#include "content/scenes/ad_objects.h"
#include "content/scenes/first_run_guidance.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/menu_scenes.h"
#include "platform/animation.h"
#include "screens/orrin_mainmenuscript.h"
#include "screens/panel_ads.h"

namespace orrin::content {

// One script on the canvas receives the presses of the buttons made here, so it is added before
// them and given its references as the objects come to exist. Operations are passed as strings,
// which the compiler can't check: renaming one in the script means changing its text here too.
void buildMainMenu(Runtime& rt, Scene&) {
    namespace mk = menu;
    const mk::MenuBase base = mk::buildMenuBase(rt, "Orrin");
    GameObject& canvas = *base.canvas;
    auto& script = canvas.addComponent<Orrin_MainMenuScript>();
    const ProductSettings product = productSettings(rt);
    script.privacyAddress = product.privacyPolicy;
    script.gameStoreAddress = product.gameStorePage;
    script.publisherStoreAddress = product.publisherStorePage;
    script.cash = Ref<Text>(base.coins);

    GameObject& root = rt.createObject("MainMenu", &canvas);
    // The animator starts disabled, so it plays nothing on the menu root until something enables
    // it.
    root.addComponent<Animator>().setEnabled(false);
    script.MainMenu = Ref<GameObject>(&root);
    mk::label(rt, "GameTitle", root, "ORRIN", {{240, 450}, {800, 140}}, 110);
    mk::label(rt, "Subtitle", root, "SNIPER HUNTING", {{240, 400}, {800, 60}}, 36, Text::Align::Center, mk::kGold);

    Button& play = mk::button(rt, "Play", root, {{480, 270}, {320, 110}}, {"PLAY", "IconPlay", mk::kAccent, 46}, script,
                              "OnPlayButtonClicked");
    mk::addShine(play.gameObject());
    addFirstTimeHands(rt, canvas, {&play.gameObject()});
    struct Link {
        const char* name;
        const char* text;
        const char* icon;
        const char* op;
    };
    const Link links[] = {{"Settings", "Settings", "IconGear", "OnSettingsButtonClicked"},
                          {"Rate", "Rate us", "IconStar", "OnRateButtonClicked"},
                          {"More", "More games", "IconGrid", "OnMoreButtonClicked"},
                          {"Privacy", "Privacy", "IconShield", "OnPrivacyButtonClicked"}};
    float x = 110;
    // Each step of 270 is a button's 240 plus a gap of 30: the four start at x 110, 380, 650 and
    // 920, and the last ends at 1160. A fifth would run from 1190 to 1430, past the 1280 wide
    // screen.
    for (const Link& link : links) {
        mk::button(rt, link.name, root, {{x, 150}, {240, 80}}, {link.text, link.icon, mk::kSlate, 26}, script, link.op);
        x += 270;
    }
    mk::button(rt, "Reset", root, {{40, 30}, {300, 70}}, {"Reset missions", "IconReload", mk::kSlate, 24}, script,
               "OnReset");
    mk::button(rt, "Exit", root, {{1040, 30}, {200, 70}}, {"Exit", "IconPower", mk::kRed, 28}, script, "OnExit");

    // Added to the canvas after the menu root, so it covers the menu, the ad icon included,
    // because that icon is made later but under the root.
    GameObject& exitPanel = mk::modal(rt, "ExitPanel", canvas, {{390, 220}, {500, 280}});
    exitPanel.addComponent<onenableexit>().isInterstitial = true;
    mk::label(rt, "Question", exitPanel, "Quit the game?", {{390, 390}, {500, 80}}, 40);
    // Positions are measured on the screen, not from the panel: Yes spans x 430 to 620 and No 660
    // to 850, within the panel's 390 to 890. Moving the panel means moving its label and buttons
    // as well.
    mk::button(rt, "Yes", exitPanel, {{430, 250}, {190, 80}}, {"Yes", "IconPower", mk::kRed, 30}, script, "OnClickYes");
    mk::button(rt, "No", exitPanel, {{660, 250}, {190, 80}}, {"No", "IconCheck", mk::kGreen, 30}, script, "OnClickNo");
    script.ExitPanel = Ref<GameObject>(&exitPanel);

    mk::bindBackKey(rt, canvas, script, "OnBackKey");
    // The ad layer starts here, once a run; a house-ad icon waits left of Play.
    addHouseAdIcon(rt, root, {{110, 270}, {110, 110}});
    addMainMenuAdObjects(rt);
}

}  // namespace orrin::content
