/*
 * Loads the menu scenes into a Runtime backed by in-memory preferences and inspects the objects
 * they build: the buttons and their bindings, the level lists of the three grounds and the
 * addresses behind the main menu. The fixture registers the scenes, and a test then loads what it
 * needs by name after setting any static game state the scene reads. A separate test needs no
 * scene: it writes settings files to a temporary folder and compares what the loader returns and
 * logs with a default-constructed ProductSettings.
 */
#include "content/menu_scenes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/product_settings.h"
#include "content/scene_registry.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "screens/orrin_levelselection.h"
#include "screens/orrin_levelselection1.h"
#include "screens/orrin_levelselection2.h"
#include "screens/orrin_mainmenuscript.h"
#include "state/run_state_reset.h"
#include "state/scene_names.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

class MenuScenesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the runtime goes first, while the preferences it
    // was handed by address and the run state still exist.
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
        int bound = 0;
        for (Button* b : rt.findObjectsOfType<Button>(true)) {
            for (const Binding& binding : b->onClick) {
                ASSERT_TRUE(binding.target.get()) << b->gameObject().path();
                EXPECT_TRUE(binding.target->hasOp(binding.op)) << b->gameObject().path() << " -> " << binding.op;
                ++bound;
            }
        }
        // At least three bindings per scene; without this count a menu that lost its buttons would
        // pass, since the loops above would check nothing.
        EXPECT_GT(bound, 2);
        EXPECT_TRUE(rt.find("ButtonClickSound"));
    }
}

TEST_F(MenuScenesTest, LevelSelectionHoldsEveryLevelOfEachGround) {
    // The ground flag has to be raised before the load, because the panel shown below depends on
    // it.
    Orrin_Game_Controller::Snow = true;
    ASSERT_TRUE(rt.loadSceneNow(scenes::kLevelSelection));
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
    const ProductSettings shipped;
    EXPECT_EQ(menu->privacyAddress, shipped.privacyPolicy);
    EXPECT_EQ(menu->gameStoreAddress, shipped.gameStorePage);
    EXPECT_EQ(menu->publisherStoreAddress, shipped.publisherStorePage);
}

TEST(ProductSettings, BadFilesFallBackToTheBuiltInAddresses) {
    test::TempDir dir;
    const ProductSettings builtIn;
    const struct {
        const char* name;
        const char* text;  // null: no file
        std::string privacy, logged;
    } cases[] = {
        {"missing", nullptr, builtIn.privacyPolicy, "cannot read"},
        {"not json", "{{{", builtIn.privacyPolicy, "is not a JSON object"},
        {"wrong type", R"({"privacy_policy": 7})", builtIn.privacyPolicy, "\"privacy_policy\" is not a text"},
        {"set", R"({"privacy_policy": "https://example.org/p"})", "https://example.org/p", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / (std::string(c.name) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        if (c.text) std::ofstream(file) << c.text;
        Log log;
        const ProductSettings s = loadProductSettings(file, log);
        EXPECT_EQ(s.privacyPolicy, c.privacy);
        // Holds for the "set" case too: a file that names one address leaves the others at their
        // built-in values.
        EXPECT_EQ(s.gameStorePage, builtIn.gameStorePage);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

}  // namespace
}  // namespace orrin
