/*
 * Loads the menu scenes into a runtime and checks what their screens hold and do: button bindings,
 * level lists, the rifle stand, prices and messages. A scene test sets its ground flag or stored
 * prefs first, then loads the scene, and where the outcome depends on updates it runs frames
 * before reading components. Screens are driven either by calling a script directly or through
 * ScreenPointer, which presses whatever element lies under a point at that moment. The chosen
 * ground, level and rifle are static fields that outlive a runtime, so the fixture carries a
 * RunStateReset. The last test needs no scene and feeds good and bad files to the product settings
 * loader.
 */
#include "content/scenes/menu_scenes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/loaders/product_settings.h"
#include "content/loaders/rifle_catalog.h"
#include "engine/ui/element_pointer.h"
#include "content/scenes/scene_registry.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "screens/orrin_guns_selection.h"
#include "screens/orrin_levelselection.h"
#include "screens/orrin_levelselection1.h"
#include "screens/orrin_levelselection2.h"
#include "screens/menu_actions.h"
#include "screens/orrin_mainmenuscript.h"
#include "state/global_scripts.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

// Members are destroyed in reverse order, so the runtime goes first, while the prefs it holds by
// pointer still exist. Keep `rt` declared after `prefs`. Scenes are only registered here, not
// loaded, which leaves each test free to store prefs or set a ground flag before its own load.
class MenuScenesTest : public ::testing::Test {
protected:
    testing::RunStateReset runState;
    MemoryPrefs prefs;
    Runtime rt;
    MenuScenesTest() {
        rt.setPrefs(&prefs);
        content::registerScenes(rt);
    }
};

// Every button of every menu reaches an operation its target has, so a script (or a
// player) pressing it does something.
TEST_F(MenuScenesTest, EveryButtonIsBoundToAnOperationOfItsTarget) {
    for (std::string_view scene : {scenes::kMainMenu, scenes::kGroundSelection, scenes::kModeSelection,
                                   scenes::kRifleSelection, scenes::kLevelSelection}) {
        SCOPED_TRACE(std::string(scene));
        ASSERT_TRUE(rt.loadSceneNow(scene));
        // Counts bindings, not buttons, so that a scene with no bound buttons cannot pass just
        // because the loops had nothing to check.
        int bound = 0;
        for (Button* b : rt.findObjectsOfType<Button>(true)) {
            for (const Binding& binding : b->onClick) {
                // The next check dereferences the target, so a missing one has to end the test
                // here.
                ASSERT_TRUE(binding.target.get()) << b->gameObject().path();
                EXPECT_TRUE(binding.target->hasOp(binding.op)) << b->gameObject().path() << " -> " << binding.op;
                ++bound;
            }
        }
        EXPECT_GT(bound, 2);
        EXPECT_TRUE(rt.find("ButtonClickSound"));
    }
}

TEST_F(MenuScenesTest, LevelSelectionHoldsEveryLevelOfEachGround) {
    Orrin_Game_Controller::Snow = true;
    ASSERT_TRUE(rt.loadSceneNow(scenes::kLevelSelection));
    // All three ground scripts must be found although only snow is chosen, and the two grounds not
    // chosen must still hold their full lists.
    const auto* forest = rt.findObjectOfType<Orrin_LevelSelection>();
    const auto* snow = rt.findObjectOfType<Orrin_LevelSelection1>();
    const auto* desert = rt.findObjectOfType<Orrin_LevelSelection2>();
    ASSERT_TRUE(forest && snow && desert);
    EXPECT_EQ(forest->Levels.size(), 60u);
    EXPECT_EQ(snow->Levels.size(), 15u);
    EXPECT_EQ(desert->Levels.size(), 15u);
    // Only the chosen ground's panel shows.
    EXPECT_FALSE(rt.find("Mission1Levels"));
    EXPECT_TRUE(rt.find("Mission2Levels"));
    EXPECT_EQ(forest->LevelSelectors.size(), 60u);
}

TEST_F(MenuScenesTest, MainMenuOpensTheProductsAddresses) {
    ASSERT_TRUE(rt.loadSceneNow(scenes::kMainMenu));
    const auto* menu = rt.findObjectOfType<Orrin_MainMenuScript>();
    ASSERT_TRUE(menu);
    // A default-constructed ProductSettings carries the built-in addresses, so the test follows
    // them when they change instead of repeating them.
    const ProductSettings shipped;
    EXPECT_EQ(menu->privacyAddress, shipped.privacyPolicy);
    EXPECT_EQ(menu->gameStoreAddress, shipped.gameStorePage);
    EXPECT_EQ(menu->publisherStoreAddress, shipped.publisherStorePage);
}

// The stand turns the first-person model of the rifle on show, and only that one,
// through a full turn of the list both ways.
TEST_F(MenuScenesTest, TheStandShowsTheRifleOnShowsOwnModel) {
    ASSERT_TRUE(rt.loadSceneNow(scenes::kRifleSelection));
    auto* screen = rt.findObjectOfType<Orrin_Guns_Selection>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Gun_Model.size(), 10u);
    // Reads g_no afresh on each call, so the ten models are held against whichever rifle the last
    // press left on show: that one active, the other nine not.
    const auto check = [&] {
        const int g = Orrin_Guns_Selection::g_no;
        for (int n = 0; n < 10; ++n) {
            GameObject* model = screen->Gun_Model[static_cast<std::size_t>(n)].get();
            ASSERT_TRUE(model);
            EXPECT_EQ(model->activeSelf(), n == g) << "rifle " << n << " with " << g << " on show";
            // The hunt's own model of that rifle: its bolt and magazine are there.
            EXPECT_TRUE(model->transform().find("Rifle" + std::to_string(n) + "/Model/Bolt")) << n;
            EXPECT_TRUE(model->transform().find("Rifle" + std::to_string(n) + "/Model/Magazine")) << n;
        }
    };
    for (int k = 0; k < 3; ++k) rt.frame(1.0 / 60);
    check();
    for (const char* op : {"NextModleBtn", "PreviousModleBtn"}) {
        // Eleven presses for ten rifles: with one rifle per press, the end of the list is crossed
        // in each direction whichever rifle is on show at the start.
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE(std::string(op) + " " + std::to_string(k));
            screen->callOp(op);
            for (int f = 0; f < 2; ++f) rt.frame(1.0 / 60);
            check();
        }
    }
}

// The pointer as the desktop window drives it, on the 1280 x 720 reference screen.
class ScreenPointer {
public:
    explicit ScreenPointer(Runtime& rt) : rt_(rt) {}
    // Points are given in the coordinates of the scene's rects and mapped by the same layout that
    // collects the elements, so the two can be compared. The elements are collected anew for each
    // press, move and release, so tiles that have scrolled are hit where they now lie.
    void press(Vec2 at) { at = layout_.point(at); pointer_.press(at.x, at.y, shown(), pending_); }
    void move(Vec2 at) { at = layout_.point(at); pointer_.move(at.x, at.y, shown(), pending_); }
    void release(Vec2 at) {
        at = layout_.point(at);
        pointer_.release(at.x, at.y, shown(), pending_);
        // What the pointer queued is applied to the runtime only here. A press or move alone
        // leaves its actions pending, while after a tap the result can be read at once, without
        // running a frame.
        pending_.apply(rt_);
    }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
    void drag(Vec2 from, Vec2 to) {
        press(from);
        // Moves in four equal steps ending exactly on `to`: a drag of 300 units passes 75, 150,
        // 225 and 300. Without the cast, integer division would give 0 for the first three steps.
        for (int k = 1; k <= 4; ++k) move(from + (to - from) * (static_cast<float>(k) / 4));
        release(to);
    }
    // The element that takes a press there.
    Component* target(Vec2 at) const {
        // Gives null where no element takes the press, which is how the list test recognises a
        // tile that has left the window.
        at = layout_.point(at);
        const std::vector<UiElement> all = shown();
        const UiElement* hit = pointerTarget(all, at.x, at.y);
        return hit ? hit->component : nullptr;
    }

private:
    std::vector<UiElement> shown() const { return collectElements(rt_, layout_); }
    Runtime& rt_;
    ScreenLayout layout_ = ScreenLayout::fit(1280, 720);
    ElementPointer pointer_;
    PendingActions pending_;
};

// The position is the rect's corner, not its middle: position (100, 40) with size (200, 20) gives
// (200, 50).
Vec2 centreOf(const UiRect& r) { return r.position + r.size * 0.5f; }

// `level` counts from 0 and must lie within Levels. The rect is read on each call, so after the
// bar moves, run a frame before asking where a tile is.
Vec2 tileCentre(const LevelList& list, int level) {
    return centreOf(list.Levels[static_cast<std::size_t>(level)]->getComponent<Button>()->rect);
}

// The forest list (60 levels, most past the right edge) scrolls by its bar, by a drag
// of the tiles and by the wheel; a drag picks no level.
TEST_F(MenuScenesTest, LevelListScrollsByItsBarADragAndTheWheel) {
    Orrin_Game_Controller::Forest = true;
    ASSERT_TRUE(rt.loadSceneNow(scenes::kLevelSelection));
    rt.frame(1.0 / 60);
    auto* forest = rt.findObjectOfType<Orrin_LevelSelection>();
    ASSERT_TRUE(forest && forest->scroll);
    Scrollbar& bar = *forest->scroll;
    ScreenPointer pointer(rt);
    // Where the first tile lies before any scrolling, kept as the reference for the distance
    // checked below.
    const float builtX = tileCentre(*forest, 0).x;

    // The bar shows and takes the pointer.
    ASSERT_EQ(pointer.target(centreOf(bar.rect)), &bar);
    // Runs along the bar's mid-height from its left edge to its right edge, which must end on
    // exactly 1.
    pointer.drag({bar.rect.position.x, centreOf(bar.rect).y}, {bar.rect.position.x + bar.rect.size.x, centreOf(bar.rect).y});
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    rt.frame(1.0 / 60);
    EXPECT_LT(tileCentre(*forest, 0).x, builtX - 1000) << "the tiles follow the bar";
    // The last column is now in the window and takes a tap.
    EXPECT_EQ(pointer.target(tileCentre(*forest, 0)), nullptr);

    // A drag of the tiles to the right brings the first ones back, and picks nothing.
    bar.setValue(0.5f);
    rt.frame(1.0 / 60);
    const Vec2 from = tileCentre(*forest, 30);
    pointer.drag(from, from + Vec2{300, 0});
    // Strictly between the old value and 0: the drag moved the list, but not all the way to its
    // start.
    EXPECT_LT(bar.value(), 0.5f);
    EXPECT_GT(bar.value(), 0.0f);
    // The drag began on tile 30, so had it counted as a tap, the index would be 30 and that tile's
    // selector would show.
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
    EXPECT_FALSE(forest->LevelSelectors[30]->activeSelf());

    // A wheel step down moves on to the right.
    const float before = bar.value();
    rt.input().addScroll(-1);
    rt.frame(1.0 / 60);
    EXPECT_GT(bar.value(), before);

    // A tap still picks the level under it.
    bar.setValue(0);
    rt.frame(1.0 / 60);
    pointer.tap(tileCentre(*forest, 0));
    EXPECT_TRUE(forest->LevelSelectors[0]->activeSelf());
}

// The stored scroll position is still reached on its own, and the tiles move with it.
TEST_F(MenuScenesTest, LevelListStillScrollsToTheStoredPosition) {
    Orrin_Game_Controller::Forest = true;
    prefs.setFloat("ScrollerValueForest", 0.25f);
    ASSERT_TRUE(rt.loadSceneNow(scenes::kLevelSelection));
    rt.frame(1.0 / 60);
    auto* forest = rt.findObjectOfType<Orrin_LevelSelection>();
    const float builtX = tileCentre(*forest, 0).x;
    // Ninety frames at 1/60 make 1.5 seconds, within which the list must arrive and set `stop`.
    // The start position was taken after the first frame, so the last check measures movement from
    // there.
    for (int k = 0; k < 90; ++k) rt.frame(1.0 / 60);
    EXPECT_TRUE(forest->stop);
    EXPECT_NEAR(forest->scroll->value(), 0.25f, 0.01f);
    EXPECT_LT(tileCentre(*forest, 0).x, builtX - 100);
}

TEST_F(MenuScenesTest, TappingALockedTileSaysWhichWinOpensIt) {
    Orrin_Game_Controller::Forest = true;
    // Stored before the load so that the scene sees it. With 2 stored, tile 2 is open and tile 5
    // is locked.
    prefs.setInt("Unlocked", 2);
    ASSERT_TRUE(rt.loadSceneNow(scenes::kLevelSelection));
    rt.frame(1.0 / 60);
    auto* forest = rt.findObjectOfType<Orrin_LevelSelection>();
    ScreenPointer pointer(rt);
    GameObject* alert = forest->LockedAlert.get();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->activeSelf());
    pointer.tap(tileCentre(*forest, 5));
    ASSERT_TRUE(alert->activeSelf());
    // Tiles count from 0 but the message counts from 1: tile 5 is level 6, and the win that opens
    // it is level 5.
    EXPECT_EQ(alert->transform().find("Message")->getComponent<Text>()->text, "Level 6 opens once level 5 is won.");
    EXPECT_FALSE(forest->Start_button->gameObject().activeSelf());
    pointer.tap(centreOf(alert->transform().find("Ok")->getComponent<Button>()->rect));
    EXPECT_FALSE(alert->activeSelf());
    // An open tile picks its level, with no message.
    pointer.tap(tileCentre(*forest, 2));
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
    EXPECT_TRUE(forest->Start_button->gameObject().activeSelf());
}

TEST_F(MenuScenesTest, TheExitQuestionSaysItQuitsTheGame) {
    ASSERT_TRUE(rt.loadSceneNow(scenes::kMainMenu));
    const auto* menu = rt.findObjectOfType<Orrin_MainMenuScript>();
    ASSERT_TRUE(menu && menu->ExitPanel);
    GameObject* question = menu->ExitPanel->transform().find("Question");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->getComponent<Text>()->text, "Quit the game?");
}

// The card, the buy button and the purchase agree on each rifle's price, all from the
// rifle facts; a rifle not for sale has no buy button.
TEST_F(MenuScenesTest, RifleCardsAndTheBuyButtonShowTheSamePrice) {
    ASSERT_TRUE(rt.loadSceneNow(scenes::kRifleSelection));
    rt.frame(1.0 / 60);
    auto* screen = rt.findObjectOfType<Orrin_Guns_Selection>();
    ASSERT_TRUE(screen);
    // Starts at 1, so rifle 0 is not checked.
    for (int n = 1; n < content::kRifleCount; ++n) {
        SCOPED_TRACE("rifle " + std::to_string(n));
        const int price = content::kRifleCatalogue[static_cast<std::size_t>(n)].price;
        EXPECT_EQ(screen->price(n), price);
        const GameObject& card = *screen->Gun_Specification[static_cast<std::size_t>(n)];
        const std::string cardPrice = card.transform().find("Price")->getComponent<Text>()->text;
        // Choosing the rifle through the static field does not go through the screen's buttons, so
        // GunCheck has to run afterwards, before the buy button and the required cash are read.
        Orrin_Guns_Selection::g_no = n;
        screen->GunCheck();
        EXPECT_EQ(screen->GunsBuy->activeSelf(), price > 0);
        if (price > 0) {
            EXPECT_EQ(cardPrice, std::to_string(price) + " coins");
            EXPECT_EQ(screen->CashRequired->text, menu::priceText(price));
        } else {
            EXPECT_EQ(cardPrice, "Not for sale");
        }
    }
    // A fixed figure beside the loop, which compares the screen with the catalogue and would
    // accept any price the two share.
    EXPECT_EQ(screen->price(5), 2500);
}

TEST(ProductSettings, BadFilesFallBackToTheBuiltInAddresses) {
    test::TempDir dir;
    const ProductSettings builtIn;
    // 100,000 nested arrays, far past the loader's limit of 16 levels; the load must come back
    // with a reported problem. The string is a named variable because the table below keeps only a
    // pointer to its characters.
    const std::string deep = "{\"privacy_policy\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* name;
        const char* text;  // null: no file
        std::string privacy, logged;
    } cases[] = {
        {"missing", nullptr, builtIn.privacyPolicy, "cannot read"},
        {"not json", "{{{", builtIn.privacyPolicy, "not valid JSON"},
        {"not an object", "[1]", builtIn.privacyPolicy, "not a JSON object"},
        {"deep", deep.c_str(), builtIn.privacyPolicy, "nested deeper than 16 levels"},
        {"wrong type", R"({"privacy_policy": 7})", builtIn.privacyPolicy, "\"privacy_policy\" is not a text"},
        {"set", R"({"privacy_policy": "https://example.org/p"})", "https://example.org/p", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / (std::string(c.name) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        if (c.text) std::ofstream(file) << c.text;
        DataProblems problems;
        const ProductSettings s = loadProductSettings(file, problems);
        EXPECT_EQ(s.privacyPolicy, c.privacy);
        // Holds for every row, including the one that sets the privacy address: a key the file
        // leaves out keeps its built-in value.
        EXPECT_EQ(s.gameStorePage, builtIn.gameStorePage);
        std::string lines;
        for (const std::string& line : problems) lines += line + "\n";
        // A row with no expected text demands that nothing was reported; any other row needs at
        // least one problem, and the joined lines must contain its text.
        EXPECT_EQ(problems.empty(), c.logged.empty()) << lines;
        EXPECT_NE(lines.find(c.logged), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace orrin
