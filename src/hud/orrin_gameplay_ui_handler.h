#pragma once
// The heads-up display of the gameplay scene, on the object tagged
// "GameController": the rifle model of the chosen rifle, the objective panel that
// opens the level, the kill counter and coin balance, the level's outcome with its
// success and failure panels, the unlock progress, the pause panel and the hit banner.
//
// The outcome is decided once per level: the first Complete_level call that meets
// the quota schedules it, and the first result shown (success or failure) is final,
// so a second kill during the kill camera or two kills in one frame never pay or
// unlock twice.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "state/hunt_hud.h"
#include "state/level_array_guard.h"

namespace orrin {

// BloodImage, hitText, ScoreText, kills and val are the hunt's face of the HUD (HuntHud).
class Orrin_GamePlay_UI_Handler : public HuntHud {
public:
    Ref<GameObject> successPanel;
    Ref<GameObject> failedPanel;
    Ref<GameObject> pausedPanel;
    Ref<GameObject> timeUpText;
    Ref<GameObject> UICanvas;
    Ref<GameObject> ObjectivePanel;
    std::vector<Ref<GameObject>> GunsModel;
    std::vector<Ref<GameObject>> DummyGuns;
    std::vector<Ref<GameObject>> GunsBolt;
    Ref<Text> HuntedAnimal;
    Ref<Text> Distance;
    Ref<Text> ObjectiveText;
    Ref<Text> failedText;
    std::string story;
    Ref<Text> GoodJobText;
    Ref<GameObject> GoodJobPanel;
    Ref<Text> Cash;
    bool once = false;
    // CurrLevelIndex, read when the HUD first becomes active with its quota (val).
    int currentlevel = 0;
    Ref<GameObject> SnowSound;
    Ref<GameObject> DesertSound;
    Ref<GameObject> ForestSound;
    int i = 0;

    static inline bool AnimalDected = false;

    static constexpr float kPausedTimeScale = 0.001f;
    static constexpr float kSuccessTimeScale = 0.001f;
    static constexpr float kFailedTimeScale = 0.0001f;

    enum class Result { Playing, Success, Failed };

    Orrin_GamePlay_UI_Handler();

    static Orrin_GamePlay_UI_Handler& instance(Runtime& rt);

    void awake() override;
    void start() override;
    void update() override;

    // The briefing's OK: starts the hunt and spawns the level's animals.
    void OnObjectiveOk();
    void Complete_level() override;
    void Level_Completed();
    void Level_Failed() override;
    void Lev_Com_Wait();
    void Lev_Fail_Wait();
    void Lev_Fail_Text();
    void OnTapPause();
    void OnTapResume();
    void OnTapNext();
    void OnTapRestart();
    void OnTapRestart_Success();
    void OnTapHome();
    // The pause panel's Settings: the settings panel opens over the paused hunt.
    void OnTapSettings();
    void HomeFail() {}
    void HomeSuccess() {}
    void HomePause() {}
    void Button_Click();
    void HeadShotScore();
    void BodyShotScore();
    void BrainShotScore();
    void HeartShotScore();
    void LungsShotScore();
    void hitText_Off() {}

    Routine text_off();
    Routine SliderOff();
    Routine success_delay();

    Result result() const { return result_; }
    // "playing", "success" or "failed".
    static const char* resultName(Result r);

private:
    void setGroundSound(bool on);
    void leaveTheHunt();
    void showBanner(const std::string& banner, int marker, const std::string& score);
    bool paused() const;
    bool briefingOpen() const;

    LevelArrayGuard guard_;
    Result result_ = Result::Playing;
    bool outcomeScheduled_ = false;
    bool briefingAccepted_ = false;
};

}  // namespace orrin
