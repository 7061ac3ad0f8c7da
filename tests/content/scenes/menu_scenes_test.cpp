#include "content/scenes/menu_scenes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/loaders/product_settings.h"
#include "content/scenes/scene_registry.h"
#include "missions/orrin_game_controller.h"
#include "platform/memory_prefs.h"
#include "platform/runtime.h"
#include "screens/orrin_guns_selection.h"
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
        EXPECT_GT(bound, 2);
        EXPECT_TRUE(rt.find("ButtonClickSound"));
    }
}

TEST_F(MenuScenesTest, LevelSelectionHoldsEveryLevelOfEachGround) {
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

// The stand turns the first-person model of the rifle on show, and only that one,
// through a full turn of the list both ways.
TEST_F(MenuScenesTest, TheStandShowsTheRifleOnShowsOwnModel) {
    ASSERT_TRUE(rt.loadSceneNow(scenes::kRifleSelection));
    auto* screen = rt.findObjectOfType<Orrin_Guns_Selection>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Gun_Model.size(), 10u);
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
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE(std::string(op) + " " + std::to_string(k));
            screen->callOp(op);
            for (int f = 0; f < 2; ++f) rt.frame(1.0 / 60);
            check();
        }
    }
}

TEST(ProductSettings, BadFilesFallBackToTheBuiltInAddresses) {
    test::TempDir dir;
    const ProductSettings builtIn;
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
        if (c.text) std::ofstream(file) << c.text;
        DataProblems problems;
        const ProductSettings s = loadProductSettings(file, problems);
        EXPECT_EQ(s.privacyPolicy, c.privacy);
        EXPECT_EQ(s.gameStorePage, builtIn.gameStorePage);
        std::string lines;
        for (const std::string& line : problems) lines += line + "\n";
        EXPECT_EQ(problems.empty(), c.logged.empty()) << lines;
        EXPECT_NE(lines.find(c.logged), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace orrin
