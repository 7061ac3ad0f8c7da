#include "screens/orrin_mainmenuscript.h"

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/app_control.h"
#include "platform/recording_address_opener.h"
#include "platform/settings_opener.h"
#include "screens/back_key.h"
#include "screens/menu_fixture.h"
#include "state/global_scripts.h"

namespace orrin {
namespace {

// Quitting for real would end the test run, so the request is just counted.
struct CountingQuit : AppControl {
    int quits = 0;
    void quit() override { ++quits; }
};
struct CountingSettings : SettingsOpener {
    int opened = 0;
    void openSettings() override { ++opened; }
};

class MainMenuTest : public testing::MenuFixture {
protected:
    Orrin_MainMenuScript* menu = nullptr;
    Text* cash = nullptr;
    GameObject* exitPanel = nullptr;
    // rt belongs to the base class, so it is already built when this member takes its log.
    RecordingAddressOpener addresses{&rt.log()};
    CountingQuit app;
    CountingSettings settings;

    void open() {
        // The services are in place before the scene loads, so they are there however early the
        // menu asks for them.
        rt.setService<AddressOpener>(&addresses);
        rt.setService<AppControl>(&app);
        rt.setService<SettingsOpener>(&settings);
        load(scenes::kMainMenu, [this](Runtime& r) {
            GameObject& canvas = r.createObject("Canvas");
            menu = &canvas.addComponent<Orrin_MainMenuScript>();
            cash = &add<Text>("Cash", &canvas);
            exitPanel = &object("ExitPanel", &canvas, false);
            GameObject& root = object("MainMenu", &canvas);
            // Off at first, so finding it enabled later proves that the menu started the entrance.
            root.addComponent<Animator>().setEnabled(false);
            menu->cash = Ref<Text>(cash);
            menu->ExitPanel = Ref<GameObject>(exitPanel);
            menu->MainMenu = Ref<GameObject>(&root);
            menu->privacyAddress = "https://example.org/privacy";
            menu->gameStoreAddress = "market://details?id=game";
            // Neither a web nor a store address; it is here to be refused.
            menu->publisherStoreAddress = "javascript:alert(1)";
            BackKey& key = add<BackKey>("BackKey", &canvas);
            key.onBack = Binding{Ref<Component>(menu), "OnBackKey", {}};
        });
    }
};

TEST_F(MainMenuTest, BalanceFollowsTheStoreAndTheEntranceRuns) {
    // A slowed clock, as a finished level may leave it. The check after open comes before the
    // first frame, so the menu must restore the speed while it loads.
    rt.setTimeScale(0.001f);
    open();
    EXPECT_EQ(rt.timeScale(), 1.0f);
    step();
    EXPECT_EQ(cash->text, "$ 0");  // no stored coins
    EXPECT_TRUE(rt.find("MainMenu")->getComponent<Animator>()->enabled());
    prefs.setInt("Coins", 740);
    step(2);
    EXPECT_EQ(cash->text, "$ 740");
}

TEST_F(MainMenuTest, ExitQuestionStopsAndRestartsTheMusic) {
    open();
    // Half a second of play moves the music off position 0; without it the check below could not
    // tell a restart from a resume.
    step(30);
    ASSERT_TRUE(music->isPlaying());
    menu->OnExit();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    menu->OnClickNo();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);  // from the start again
    EXPECT_EQ(clicks(), 2u);
    menu->OnClickYes();
    EXPECT_EQ(app.quits, 1);
}

TEST_F(MainMenuTest, BackKeyOpensAndClosesTheExitQuestion) {
    open();
    step();
    rt.input().queuePress("Escape");
    step();
    EXPECT_TRUE(exitPanel->activeSelf());
    // The release makes the second Escape a new press and not the first one still held.
    rt.input().queueRelease("Escape");
    step();
    rt.input().queuePress("Escape");
    step();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_EQ(sceneName(), scenes::kMainMenu);
}

TEST_F(MainMenuTest, ResetTouchesOnlyTheMissionAndTheLevel) {
    prefs.setInt("Coins", 900);
    prefs.setInt("Unlocked", 7);
    prefs.setInt("Gun2", 1);
    prefs.setInt("CurrentMission", 4);
    GlobalScripts::CurrLevelIndex = 9;
    open();
    menu->OnReset();
    EXPECT_EQ(prefs.getInt("CurrentMission"), 0);
    // A missing key also reads as 0, so hasKey is what proves that the zero was written and the
    // entry not deleted.
    EXPECT_TRUE(prefs.hasKey("CurrentMission"));
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
    EXPECT_EQ(prefs.getInt("Coins"), 900);
    EXPECT_EQ(prefs.getInt("Unlocked"), 7);
    EXPECT_EQ(prefs.getInt("Gun2"), 1);
}

TEST_F(MainMenuTest, LinksGoToTheAddressServiceWhichRefusesAnythingElse) {
    open();
    menu->OnPrivacyButtonClicked();
    menu->OnRateButtonClicked();
    menu->OnMoreButtonClicked();
    EXPECT_EQ(addresses.opened, (std::vector<std::string>{"https://example.org/privacy", "market://details?id=game"}));
    EXPECT_EQ(addresses.refused, (std::vector<std::string>{"javascript:alert(1)"}));
    EXPECT_TRUE(rt.log().contains("open address: refused \"javascript:alert(1)\""));
    // The refused address clicks like the others: three buttons, two addresses opened, one
    // refused.
    EXPECT_EQ(clicks(), 3u);
    menu->OnSettingsButtonClicked();
    EXPECT_EQ(settings.opened, 1);
}

TEST_F(MainMenuTest, PlayStepsForwardAndStartSceneJumpsToTheLevels) {
    open();
    menu->OnPlayButtonClicked();
    step();
    EXPECT_EQ(sceneName(), scenes::kGroundSelection);
    rt.loadSceneNow(scenes::kMainMenu);
    // The menu was left and loaded again, so the component is looked up afresh; the pointer from
    // before belongs to the first scene.
    menu = rt.findObjectOfType<Orrin_MainMenuScript>();
    menu->startScene();
    step();
    EXPECT_EQ(sceneName(), scenes::kLevelSelection);
}

}  // namespace
}  // namespace orrin
