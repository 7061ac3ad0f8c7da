/*
 * Runs the hunt's screen from briefing to result. Setting up shows the chosen rifle and keeps the
 * clock flag off; the briefing's OK turns it on and spawns the targets. While the hunt runs,
 * update() refreshes the kill and coin texts and turns the back key into pause or resume.
 * Complete_level() judges the shot once the quota is met and schedules the success or failure
 * handlers by name, and those freeze time almost fully and open a panel. The panel buttons undo
 * that state (time scale, kill count, ground sound) before play goes on or another scene loads.
 * The hunt flags and counts are static and shared with other classes, so they outlive this object.
 */
#include "hud/orrin_gameplay_ui_handler.h"

#include <algorithm>
#include <string>

#include "animals/tutorial_animal.h"
#include "hud/ground_progress.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/score_manager.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "platform/settings_opener.h"
#include "screens/orrin_guns_selection.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/damage_manager.h"
#include "shooting/gun.h"
#include "shooting/level_shot_state.h"
#include "state/global_scripts.h"
#include "state/level_numbering.h"
#include "state/scene_singleton.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {
constexpr int kMainMenuBuildIndex = 1;
constexpr double kSuccessDelay = 3, kChallengeSuccessDelay = 5;
// The fail text delay is the shorter one, so the crosshairs vanish 1.5 s before the failure panel
// opens.
constexpr double kFailTextDelay = 1.5, kFailDelay = 3;
// These waits are counted in real seconds by the routines, so a time scale of 0.001 does not
// stretch them; in game time, 1.5 s would then last 1500 s.
constexpr double kBannerSeconds = 1.5, kSliderOffSeconds = 4, kTypeSeconds = 0.125;

void setText(const Ref<GameObject>& object, const std::string& text) {
    if (GameObject* o = object.get())
        if (Text* t = o->getComponent<Text>()) t->text = text;
}

// Whether a shot of this level struck the zone the outcome asks for.
bool zoneStruck(levels::Zone zone) {
    // There is no default case, so a compiler that checks enum switches can point out a zone added
    // later. Any leaves the switch and counts as met.
    switch (zone) {
        case levels::Zone::Head: return bulletRayHit::Head_s;
        case levels::Zone::Body: return bulletRayHit::Body_s;
        case levels::Zone::Heart: return bulletRayHit::Heart_s;
        case levels::Zone::Lungs: return bulletRayHit::lung_s;
        case levels::Zone::Brain: return bulletRayHit::brain_s;
        case levels::Zone::Any: break;
    }
    return true;
}

void setChild(const Ref<GameObject>& object, int index, bool on) {
    // A missing object or a missing child is passed over silently, so a scene without the marker
    // still shows the rest of its banner.
    if (GameObject* o = object.get())
        if (GameObject* c = o->transform().child(index)) c->setActive(on);
}
}  // namespace

Orrin_GamePlay_UI_Handler::Orrin_GamePlay_UI_Handler() {
    // The strings are the names that invoke() uses in Complete_level, so renaming a handler means
    // changing both places; the compiler does not compare them.
    op("OnObjectiveOk", &Orrin_GamePlay_UI_Handler::OnObjectiveOk);
    op("Complete_level", &Orrin_GamePlay_UI_Handler::Complete_level);
    op("Level_Failed", &Orrin_GamePlay_UI_Handler::Level_Failed);
    op("Lev_Com_Wait", &Orrin_GamePlay_UI_Handler::Lev_Com_Wait);
    op("Lev_Fail_Wait", &Orrin_GamePlay_UI_Handler::Lev_Fail_Wait);
    op("Lev_Fail_Text", &Orrin_GamePlay_UI_Handler::Lev_Fail_Text);
    op("OnTapPause", &Orrin_GamePlay_UI_Handler::OnTapPause);
    op("OnTapResume", &Orrin_GamePlay_UI_Handler::OnTapResume);
    op("OnTapNext", &Orrin_GamePlay_UI_Handler::OnTapNext);
    op("OnTapRestart", &Orrin_GamePlay_UI_Handler::OnTapRestart);
    op("OnTapRestart_Success", &Orrin_GamePlay_UI_Handler::OnTapRestart_Success);
    op("OnTapHome", &Orrin_GamePlay_UI_Handler::OnTapHome);
    op("OnTapSettings", &Orrin_GamePlay_UI_Handler::OnTapSettings);
    op("HomeFail", &Orrin_GamePlay_UI_Handler::HomeFail);
    op("HomeSuccess", &Orrin_GamePlay_UI_Handler::HomeSuccess);
    op("HomePause", &Orrin_GamePlay_UI_Handler::HomePause);
    op("Button_Click", &Orrin_GamePlay_UI_Handler::Button_Click);
    op("HeadShotScore", &Orrin_GamePlay_UI_Handler::HeadShotScore);
    op("BodyShotScore", &Orrin_GamePlay_UI_Handler::BodyShotScore);
    op("BrainShotScore", &Orrin_GamePlay_UI_Handler::BrainShotScore);
    op("HeartShotScore", &Orrin_GamePlay_UI_Handler::HeartShotScore);
    op("LungsShotScore", &Orrin_GamePlay_UI_Handler::LungsShotScore);
    op("hitText_Off", &Orrin_GamePlay_UI_Handler::hitText_Off);
    routine(kBannerOffRoutine, &Orrin_GamePlay_UI_Handler::text_off);
    routine(kSliderOffRoutine, &Orrin_GamePlay_UI_Handler::SliderOff);
    routine("success_delay", &Orrin_GamePlay_UI_Handler::success_delay);
}

Orrin_GamePlay_UI_Handler& Orrin_GamePlay_UI_Handler::instance(Runtime& rt) {
    return SceneSingleton<Orrin_GamePlay_UI_Handler>::instance(rt);
}

const char* Orrin_GamePlay_UI_Handler::resultName(Result r) {
    switch (r) {
        case Result::Success: return "success";
        case Result::Failed: return "failed";
        default: return "playing";
    }
}

void Orrin_GamePlay_UI_Handler::awake() {
    resetLevelShotState();
    // The hunt starts at the briefing's OK: an earlier level that ended running (a
    // death, Retry, Home, or a win on a level whose outcome leaves the clock going)
    // must not start this one's clock behind its briefing.
    GlobalScripts::GameStarted = false;
    GlobalScripts::timeOver = false;
    setActive(UICanvas, true);
    // The clamp comes before the cast because a negative choice would turn into a huge unsigned
    // index. With it, -1 selects rifle 0, while an index past a list's end shows nothing from that
    // list.
    const auto g = static_cast<std::size_t>(std::max(0, Orrin_Guns_Selection::g_no));
    for (std::size_t k = 0; k < GunsModel.size(); ++k) {
        setActive(GunsModel[k], false);
        if (k < GunsBolt.size()) setActive(GunsBolt[k], false);
    }
    if (g < GunsModel.size()) setActive(GunsModel[g], true);
    if (g < GunsBolt.size()) setActive(GunsBolt[g], true);
    // The dummy rifles are hidden first and the chosen one shown afterwards; the other order would
    // hide the choice again. Each list is checked against its own length, so they may differ in
    // size.
    for (const Ref<GameObject>& d : DummyGuns) setActive(d, false);
    if (g < DummyGuns.size()) setActive(DummyGuns[g], true);
}

void Orrin_GamePlay_UI_Handler::start() {
    // A briefing accepted before the HUD's first frame stays accepted.
    if (!briefingAccepted_) setActive(ObjectivePanel, true);
    setActive(UICanvas, true);
    currentlevel = GlobalScripts::CurrLevelIndex;
    // val keeps its former value when there is no quota for this level. currentlevel has to be set
    // first, since it is the index.
    if (const int* quota = guard_.at(kills, currentlevel, *this, "kills")) val = *quota;
}

bool Orrin_GamePlay_UI_Handler::paused() const {
    const GameObject* p = pausedPanel.get();
    // A HUD without a pause panel counts as not paused, so the back key then goes on to the pause
    // branch.
    return p && p->activeSelf();
}

bool Orrin_GamePlay_UI_Handler::briefingOpen() const {
    const GameObject* p = ObjectivePanel.get();
    return p && p->activeInHierarchy();
}

void Orrin_GamePlay_UI_Handler::update() {
    // With 2 kills out of a quota of 3 this reads "2/3". Without a quota the text stays as it was.
    if (HuntedAnimal)
        if (const int* quota = guard_.at(kills, currentlevel, *this, "kills"))
            HuntedAnimal->text = std::to_string(DamageManager::KilledAnimal) + "/" + std::to_string(*quota);
    if (Cash) Cash->text = "$ " + std::to_string(runtime().prefs().getInt(keys::kCoins));
    // The back key pauses a running hunt and resumes a paused one.
    if (runtime().input().actionDown("Back") && result_ == Result::Playing) {
        // The paused test comes first because pausing clears GameStarted. Pausing needs a started
        // hunt with its briefing closed: OnTapResume sets GameStarted unconditionally, so a pause
        // during the briefing, or after the outcome stopped the clock, would start it on resume.
        if (paused()) OnTapResume();
        else if (GlobalScripts::GameStarted && !briefingOpen()) OnTapPause();
    }
}

void Orrin_GamePlay_UI_Handler::OnObjectiveOk() {
    Button_Click();
    briefingAccepted_ = true;
    GlobalScripts::GameStarted = true;
    GlobalScripts::timeOver = false;
    setActive(ObjectivePanel, false);
    if (TutorialAnimal* tutorial = TutorialAnimal::instance.get()) tutorial->EnableItems();
    Orrin_LevelsController::instance(runtime()).Target_Instantiater();
}

void Orrin_GamePlay_UI_Handler::Complete_level() {
    const int* quota = guard_.at(kills, currentlevel, *this, "kills");
    // A level without a quota never completes here. More kills than the quota also pass, so two
    // animals falling together cannot step over the exact number.
    if (!quota || DamageManager::KilledAnimal < *quota) return;
    if (outcomeScheduled_ || result_ != Result::Playing) return;
    outcomeScheduled_ = true;
    const bool challenge = Orrin_Game_Controller::challenge;
    const levels::Zone zone = levels::requiredZone(challenge, currentlevel);
    // The zone is judged now, when the quota is met, and not when the panel opens. Shots that land
    // during the delay no longer change which outcome is scheduled.
    const bool zoneMet = zoneStruck(zone);
    const bool anyKill = zone == levels::Zone::Any;
    // The clock stops at once, except on easy shot-rule levels, whose clock runs on
    // until the outcome shows.
    if (challenge || anyKill) {
        GlobalScripts::GameStarted = false;
        GlobalScripts::timeOver = true;
    }
    if (!challenge && anyKill && GoodJobText) setActive(Ref<GameObject>(&GoodJobText->gameObject()), true);
    const double successDelay = challenge ? kChallengeSuccessDelay : kSuccessDelay;
    // A met zone shows success after 3 s, or 5 s in challenge mode. A missed zone hides the
    // crosshairs at 1.5 s and shows failure at 3 s in both modes. Level_Failed does not look at
    // outcomeScheduled_, so a failure reported during the wait stands, and the later
    // Level_Completed returns at once.
    if (zoneMet) {
        invoke("Lev_Com_Wait", successDelay);
    } else {
        invoke("Lev_Fail_Text", kFailTextDelay);
        invoke("Lev_Fail_Wait", kFailDelay);
    }
}

void Orrin_GamePlay_UI_Handler::Lev_Com_Wait() { Level_Completed(); }
void Orrin_GamePlay_UI_Handler::Lev_Fail_Wait() { Level_Failed(); }

void Orrin_GamePlay_UI_Handler::Level_Completed() {
    // A failure shown earlier also stops here, so a success still pending from Complete_level
    // neither opens its panel nor unlocks a level.
    if (result_ != Result::Playing) return;
    result_ = Result::Success;
    leaveTheHunt();
    setActive(successPanel, true);
    runtime().setTimeScale(kSuccessTimeScale);
    Prefs& prefs = runtime().prefs();
    if (const GroundProgress* ground = currentGroundProgress()) {
        // Never past the ground's last level.
        const int unlocked = prefs.getInt(ground->unlockKey);
        // Only winning the newest open level unlocks another. With 5 stored, winning level 5
        // stores 6 and replaying level 3 changes nothing; on the forest ground a stored 59 stays
        // 59.
        if (unlocked <= currentlevel && unlocked < ground->lastLevel) prefs.setInt(ground->unlockKey, unlocked + 1);
    }
    prefs.setInt(keys::kPressed, 1);
}

void Orrin_GamePlay_UI_Handler::Level_Failed() {
    if (result_ == Result::Success) return;  // a won level stays won
    result_ = Result::Failed;
    leaveTheHunt();
    runtime().setTimeScale(kFailedTimeScale);
    setActive(failedPanel, true);
}

// What a result panel takes off the screen: the ground's sound, the scope and the last
// kill's score pop-up (its 3 s are game time, which the panels all but stop).
void Orrin_GamePlay_UI_Handler::leaveTheHunt() {
    setGroundSound(false);
    // live() may give null, so a result can be shown with no rifle in the scene.
    if (Gun* gun = Gun::live(runtime())) gun->HideScopeView();
    if (ScoreManager* score = runtime().findObjectOfType<ScoreManager>()) score->showdistance = false;
}

void Orrin_GamePlay_UI_Handler::Lev_Fail_Text() {
    Gun& gun = Gun::instance(runtime());
    // Touches at most the first three crosshair images, and fewer when the list is shorter; empty
    // entries are skipped.
    for (std::size_t k = 0; k < 3 && k < gun.crossHairOwnUse.size(); ++k)
        if (Image* img = gun.crossHairOwnUse[k].get()) img->gameObject().setActive(false);
}

void Orrin_GamePlay_UI_Handler::OnTapPause() {
    Button_Click();
    setGroundSound(false);
    // Stops the hunt's clock flag as well as slowing time, since a scale of 0.001 still lets game
    // time creep forward. OnTapResume restores both, along with the ground's sound.
    GlobalScripts::GameStarted = false;
    runtime().setTimeScale(kPausedTimeScale);
    setActive(pausedPanel, true);
}

void Orrin_GamePlay_UI_Handler::OnTapResume() {
    Button_Click();
    setGroundSound(true);
    GlobalScripts::GameStarted = true;
    runtime().setTimeScale(1);
    setActive(pausedPanel, false);
}

void Orrin_GamePlay_UI_Handler::OnTapNext() {
    Button_Click();
    runtime().setTimeScale(1);
    DamageManager::KilledAnimal = 0;
    const GroundProgress* ground = currentGroundProgress();
    // Without a ground flag the forest's limit of 59 applies, and no scroll position is stored
    // further down.
    const int last = ground ? ground->lastLevel : kForestProgress.lastLevel;
    if (currentlevel >= last) {
        runtime().loadScene(kMainMenuBuildIndex);
    } else {
        // The static index is raised before the same scene is loaded again, because start() of the
        // new HUD reads its level from there. From forest level 58 this loads 59; from 59 the
        // branch above goes to the main menu.
        GlobalScripts::CurrLevelIndex += 1;
        if (const Scene* s = runtime().activeScene()) runtime().loadScene(s->name());
    }
    setGroundSound(true);
    if (ground)
        runtime().prefs().setFloat(ground->scrollKey, runtime().prefs().getFloat(ground->scrollKey) + ground->scrollStep);
}

void Orrin_GamePlay_UI_Handler::OnTapRestart() {
    Button_Click();
    setGroundSound(true);
    runtime().setTimeScale(1);
    const auto shown = [](const Ref<GameObject>& o) { return o.get() && o->activeSelf(); };
    // Works within the loaded scene, unlike OnTapRestart_Success, which loads it again. The
    // crosshair is reset only if one of the three panels was showing.
    if (shown(successPanel) || shown(failedPanel) || shown(pausedPanel)) {
        setActive(successPanel, false);
        setActive(failedPanel, false);
        setActive(pausedPanel, false);
        // The plain crosshair comes back with the hunt, the scope closed.
        if (Gun* gun = Gun::live(runtime())) gun->ZoomButton1();
    }
    DamageManager::KilledAnimal = 0;
}

void Orrin_GamePlay_UI_Handler::OnTapRestart_Success() {
    Button_Click();
    setGroundSound(true);
    runtime().setTimeScale(1);
    // The count is static, so loading the scene does not by itself clear it.
    DamageManager::KilledAnimal = 0;
    if (const Scene* s = runtime().activeScene()) runtime().loadScene(s->name());
}

void Orrin_GamePlay_UI_Handler::OnTapHome() {
    Button_Click();
    // The panels leave time almost stopped, so normal speed is set before leaving for the menu.
    runtime().setTimeScale(1);
    DamageManager::KilledAnimal = 0;
    runtime().loadScene(kMainMenuBuildIndex);
}

void Orrin_GamePlay_UI_Handler::OnTapSettings() {
    Button_Click();
    openSettingsPanel(runtime());
}

void Orrin_GamePlay_UI_Handler::Button_Click() {
    // The sound source is looked up by object name on each click; if the object or its source is
    // missing, the click is silent and the button's action still runs.
    if (GameObject* o = runtime().find("Button Click"))
        if (AudioSource* s = o->getComponent<AudioSource>()) s->play();
}

// marker is the index of a child picture of the banner, and -1 means the text stands alone. The
// dollar amount is only displayed; no coins are paid here. Hiding is left to text_off.
void Orrin_GamePlay_UI_Handler::showBanner(const std::string& banner, int marker, const std::string& score) {
    setActive(hitText, true);
    setActive(ScoreText, true);
    setText(hitText, banner);
    if (marker >= 0) setChild(hitText, marker, true);
    setText(ScoreText, score);
}

void Orrin_GamePlay_UI_Handler::HeadShotScore() { showBanner("", 1, "$100"); }

void Orrin_GamePlay_UI_Handler::BodyShotScore() {
    // Takes the same steps as showBanner with an empty text, marker 0 and "$50", with a log entry
    // after each stage.
    setActive(hitText, true);
    setActive(ScoreText, true);
    runtime().log().write("bodyshot1");
    setText(hitText, "");
    runtime().log().write("bodyshot2");
    setChild(hitText, 0, true);
    runtime().log().write("bodyshot3");
    setText(ScoreText, "$50");
}

void Orrin_GamePlay_UI_Handler::BrainShotScore() { showBanner("BRAIN SHOT", -1, "$200"); }
void Orrin_GamePlay_UI_Handler::HeartShotScore() { showBanner("HEART SHOT", -1, "$100"); }
void Orrin_GamePlay_UI_Handler::LungsShotScore() { showBanner("LUNGS SHOT", -1, "$150"); }

Routine Orrin_GamePlay_UI_Handler::text_off() {
    co_await WaitRealSeconds{kBannerSeconds};
    setActive(hitText, false);
    // Every zone marker, so one zone's marker never shows on a later banner.
    if (GameObject* banner = hitText.get())
        for (GameObject* marker : banner->transform().children()) marker->setActive(false);
    setActive(ScoreText, false);
}

Routine Orrin_GamePlay_UI_Handler::SliderOff() {
    co_await WaitRealSeconds{kSliderOffSeconds};
    Gun& gun = Gun::instance(runtime());
    for (std::size_t k = 0; k < 3 && k < gun.crossHairOwnUse.size(); ++k) {
        Image* img = gun.crossHairOwnUse[k].get();
        // The slider is put back to 0 and hidden only if one of these crosshairs is still on
        // screen after the 4 s wait.
        if (!img || !img->isActiveAndEnabled()) continue;
        if (Slider* slider = gun.mainSlider.get()) {
            slider->setValue(0);
            slider->gameObject().setActive(false);
        }
        img->gameObject().setActive(false);
    }
}

Routine Orrin_GamePlay_UI_Handler::success_delay() {
    setActive(GoodJobPanel, true);
    // Types from a copy that lives in the coroutine, so a change to story during one of the waits
    // cannot invalidate the loop. At 0.125 s a character, a 40-character text takes about 5 s.
    const std::string text = story;
    for (char c : text) {
        if (GoodJobText) GoodJobText->text += c;
        ++i;
        co_await WaitRealSeconds{kTypeSeconds};
    }
    if (i == static_cast<int>(text.size())) {
        if (GoodJobText) {
            GoodJobText->gameObject().setActive(false);
            GoodJobText->text.clear();
        }
        setActive(GoodJobPanel, false);
        setActive(successPanel, true);
    }
}

void Orrin_GamePlay_UI_Handler::setGroundSound(bool on) {
    // Each set ground flag switches its own sound, and with none set nothing changes. Unlike
    // currentGroundProgress(), this does not stop at the first flag found.
    if (Orrin_Game_Controller::Forest) setActive(ForestSound, on);
    if (Orrin_Game_Controller::Snow) setActive(SnowSound, on);
    if (Orrin_Game_Controller::Desert) setActive(DesertSound, on);
}

}  // namespace orrin
