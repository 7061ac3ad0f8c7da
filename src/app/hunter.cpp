#include "app/hunter.h"

#include <algorithm>
#include <cmath>

#include "animals/animal_census.h"
#include "app/buttons.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "platform/fps_controller.h"
#include "platform/prefs.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "shooting/bullet_ray_hit.h"
#include "shooting/damage_character.h"
#include "shooting/damage_manager.h"
#include "shooting/gun.h"
#include "state/global_scripts.h"
#include "state/level_numbering.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace orrin::app {

namespace {

// How hard the hunter turns: a share of what is left each frame, at most so far.
constexpr float kTurnShare = 0.6f, kMaxTurnDegrees = 12;
// Looking round for an animal: degrees a second, and the pitch held meanwhile.
constexpr float kSweepDegreesPerSecond = 70, kSweepPitch = -2;
// Range covered by each zoom step.
constexpr float kRangePerZoomStep = 45;
// Frames the rifle may take to answer a fire press before the press counts as lost.
constexpr int kShotAnswerFrames = 6;
// Frames after the bullet is gone before its reward is counted (the kill is paid the
// frame after the hit).
constexpr int kSettleFrames = 3;
// A level that has not ended this long (frame clock) after its time limit is stuck.
constexpr double kStuckAfterLimit = 180;
// A briefing that does not come up in this long (frame clock) is stuck.
constexpr double kBriefingWait = 120;
// Seconds (frame clock) the hunter reads the briefing before pressing OK.
constexpr double kBriefingRead = 2;
// Frames with nothing in sight before the hunter leaves the stand.
constexpr int kWalkAfterFrames = 8 * 60;

float yawOf(Vec3 v) { return std::atan2(v.x, v.z) * mathf::kRad2Deg; }
float pitchOf(Vec3 v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * mathf::kRad2Deg; }

bool inGamePlay(const Runtime& rt) { return rt.activeScene() && rt.activeScene()->name() == scenes::kGamePlay; }

int coins(Runtime& rt) { return rt.prefs().getInt(keys::kCoins); }

int quotaOf(const Orrin_GamePlay_UI_Handler& hud, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < hud.kills.size() ? hud.kills[static_cast<std::size_t>(level)] : 0;
}

// The look input that turns the view's forward towards `wanted`, in the pixels the
// controller turns by (its sensitivity multipliers are the rifle's of the last frame).
Vec2 lookToward(const FPSController& c, Vec3 forward, Vec3 wanted) {
    const float dyaw = mathf::deltaAngle(yawOf(forward), yawOf(wanted));
    const float dpitch = pitchOf(wanted) - pitchOf(forward);
    const auto step = [](float d) { return std::clamp(d * kTurnShare, -kMaxTurnDegrees, kMaxTurnDegrees); };
    const float perPixelX = c.lookDegreesPerPixel * std::max(c.sensitivityXMult, 1e-4f);
    const float perPixelY = c.lookDegreesPerPixel * std::max(c.sensitivityYMult, 1e-4f);
    return {step(dyaw) / perPixelX, step(dpitch) / perPixelY};
}

// The zone a shot's reward names: head 100, brain 200, heart and lungs 150, body 50.
std::string zoneOfReward(int coins, bool heartNow) {
    for (const bulletRayHit::Reward& r : bulletRayHit::kRewards)
        if (r.coins == coins) {
            std::string tag = r.tag;
            if (coins == 150) tag = heartNow ? "Heart" : "Lungs";
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char ch) { return std::tolower(ch); });
            return tag;
        }
    return {};
}

// The nearest animal left, from the census the dump reads.
std::optional<Vec3> nearestAnimal(Runtime& rt, Vec3 eye) {
    std::optional<Vec3> best;
    for (const AnimalStatus& a : livingAnimals(rt))
        if (a.behaviour != "dead" && (!best || Vec3::distance(a.position, eye) < Vec3::distance(*best, eye))) best = a.position;
    return best;
}

}  // namespace

void Hunter::walk(Runtime& rt, bool on) {
    if (on == walkKey_.has_value()) return;
    if (!on) {
        queueKey(rt, *walkKey_, false);
        walkKey_.reset();
        return;
    }
    const auto& keys = rt.input().keysFor("Forward");
    if (keys.empty()) return;
    walkKey_ = keys.front();
    queueKey(rt, *walkKey_, true);
}

Hunter::Hunter(HunterPlan plan) : plan_(std::move(plan)), level_(plan_.firstLevel) {}

void Hunter::queueKey(Runtime& rt, const std::string& key, bool down) {
    if (plan_.shadow) return;
    if (down) rt.input().queuePress(key);
    else rt.input().queueRelease(key);
}

void Hunter::look(Runtime& rt, Vec2 delta) {
    if (!plan_.shadow) rt.input().addLook(delta);
}

bool Hunter::pressButton(Runtime& rt, const char* op) {
    Button* b = findClickable(rt, op);
    if (!b) return false;
    if (!plan_.shadow) b->click();
    rt.log().write(std::string("autoplay: pressed ") + op);
    return true;
}

void Hunter::press(Runtime& rt, const std::string& action) {
    const auto& keys = rt.input().keysFor(action);
    if (keys.empty() || held_ || releasedNow_) return;
    queueKey(rt, keys.front(), true);
    held_ = keys.front();
}

void Hunter::startLevel(Runtime& rt) {
    current_ = HuntOutcome{};
    current_.level = level_;
    current_.coinsBefore = coins(rt);
    startFrame_ = rt.time().frameCount;
    startGame_ = rt.time().time;
    startReal_ = std::chrono::steady_clock::now();
    startClock_ = rt.time().realtime;
    sight_.drop();
    shotPending_ = false;
    sawAnimal_ = false;
    unseenFrames_ = 0;
    phase_ = Phase::Hunting;
}

void Hunter::finishLevel(Runtime& rt, bool won, std::string reason) {
    walk(rt, false);
    if (shotPending_) noteShotResult(rt);
    current_.won = won;
    current_.reason = won ? std::string() : std::move(reason);
    current_.kills = DamageManager::KilledAnimal;
    if (const auto* hud = rt.findObjectOfType<Orrin_GamePlay_UI_Handler>()) current_.quota = quotaOf(*hud, level_);
    current_.coinsAfter = coins(rt);
    current_.frames = rt.time().frameCount - startFrame_;
    current_.gameSeconds = rt.time().time - startGame_;
    current_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal_).count();
    rt.log().write("autoplay: level " + std::to_string(level_) + (won ? " won" : " lost: " + current_.reason));
    outcomes_.push_back(current_);
    if (plan_.onOutcome) plan_.onOutcome(current_);
    if (plan_.follow) {
        playedHud_ = briefingHud_;
        phase_ = Phase::Briefing;
    } else if (won && level_ < plan_.lastLevel) {
        phase_ = Phase::Next;
    } else {
        phase_ = Phase::Done;
    }
}

void Hunter::endUnfinished(Runtime& rt, const std::string& reason) {
    if (phase_ == Phase::Hunting) finishLevel(rt, false, reason);
}

std::string Hunter::lossReason(Runtime& rt) const {
    const GameObject* player = rt.findWithTag("Player");
    const DamageCharacter* health = player ? player->getComponent<DamageCharacter>() : nullptr;
    if (!player || (health && health->currentHealth <= 0)) return "death";
    if (const auto* hud = rt.findObjectOfType<Orrin_GamePlay_UI_Handler>();
        hud && DamageManager::KilledAnimal >= quotaOf(*hud, level_))
        return "wrong zone";
    if (!sawAnimal_) return "no animal found";
    const Timer* clock = Timer::timemanager.get();
    if (GlobalScripts::timeOver || (clock && clock->time <= 0)) return "time-out";
    return "failed";
}

void Hunter::noteShotResult(Runtime& rt) {
    shotPending_ = false;
    const int killsNow = DamageManager::KilledAnimal;
    const int paid = coins(rt) - coinsBeforeShot_ - DamageManager::kKillReward * (killsNow - killsBeforeShot_);
    const std::string zone = zoneOfReward(paid, bulletRayHit::Heart_s && !heartBefore_);
    if (!zone.empty()) ++current_.zones[zone];
    rt.log().write("autoplay: shot paid " + std::to_string(paid) + (zone.empty() ? " (a miss)" : " (" + zone + ")"));
}

bool Hunter::advance(Runtime& rt) {
    if (handedBack_) return false;
    if (plan_.personActed && plan_.personActed()) {
        handedBack_ = true;
        if (held_) queueKey(rt, *held_, false);
        held_.reset();
        walk(rt, false);
        rt.log().write("autoplay: handed back to the player");
        return false;
    }
    if (phase_ == Phase::Done) return true;
    // A key pressed last frame is let go this one; nothing else is pressed meanwhile.
    releasedNow_ = held_.has_value();
    if (held_) {
        queueKey(rt, *held_, false);
        held_.reset();
    }
    if (!inGamePlay(rt)) return false;
    auto* hud = rt.findObjectOfType<Orrin_GamePlay_UI_Handler>();
    if (!hud) return false;

    const double clock = rt.time().realtime;
    switch (phase_) {
        case Phase::Next:
            if (pressButton(rt, "OnTapNext")) {
                ++level_;
                phase_ = Phase::Briefing;
            }
            return false;
        case Phase::Briefing:
            // Following, the level played stays on its panel until the player moves on.
            if (plan_.follow && playedHud_.get() == hud) return false;
            // Read from when this level's briefing shows (after Next, the old scene
            // lingers until the new one is built).
            if (briefingHud_.get() != hud) {
                if (plan_.follow) {
                    level_ = GlobalScripts::CurrLevelIndex;
                    plan_.challenge = Orrin_Game_Controller::challenge;
                }
                briefingHud_ = Ref<Orrin_GamePlay_UI_Handler>(hud);
                briefingWaitStarted_ = clock;
            }
            // The briefing is read before OK is pressed.
            if (clock - briefingWaitStarted_ >= kBriefingRead && GlobalScripts::CurrLevelIndex == level_ &&
                hud->result() == Orrin_GamePlay_UI_Handler::Result::Playing && pressButton(rt, "OnObjectiveOk")) {
                startLevel(rt);
            } else if (clock - briefingWaitStarted_ > kBriefingWait) {
                startLevel(rt);
                finishLevel(rt, false, "no briefing");
            }
            return false;
        case Phase::Hunting: break;
        case Phase::Done: return true;
    }

    switch (hud->result()) {
        case Orrin_GamePlay_UI_Handler::Result::Success: finishLevel(rt, true, {}); return phase_ == Phase::Done;
        case Orrin_GamePlay_UI_Handler::Result::Failed: finishLevel(rt, false, lossReason(rt)); return !plan_.follow;
        case Orrin_GamePlay_UI_Handler::Result::Playing: break;
    }
    const Orrin_LevelsController* levels = rt.findObjectOfType<Orrin_LevelsController>();
    float limit = Timer::kStartTime;
    if (levels && level_ >= 0 && static_cast<std::size_t>(level_) < levels->TimeCount.size())
        limit = levels->TimeCount[static_cast<std::size_t>(level_)];
    if (clock - startClock_ > limit + kStuckAfterLimit) {
        finishLevel(rt, false, "stuck");
        return !plan_.follow;
    }
    hunt(rt, *hud);
    return false;
}

void Hunter::hunt(Runtime& rt, Orrin_GamePlay_UI_Handler& hud) {
    Gun* gun = Gun::live(rt);
    FPSController* c = rt.findObjectOfType<FPSController>();
    if (!gun || !c || !gun->NormalCamera) return;
    if (!rt.findWithTag("Player")) return;

    // The shot in the air and the kill camera: hands off until the view is back.
    if (shotPending_) {
        ++framesSinceShot_;
        const bool flying = gun->bulletInFlight() || !gun->NormalCamera->enabled();
        if (flying) {
            bulletSeen_ = true;
            settleFrames_ = 0;
            return;
        }
        if (!bulletSeen_ && framesSinceShot_ <= kShotAnswerFrames) return;
        if (++settleFrames_ < kSettleFrames) return;
        noteShotResult(rt);
    }
    if (!gun->NormalCamera->enabled()) return;

    // The thermal view of the challenge mode, whenever its button can be pressed.
    if (plan_.challenge) pressButton(rt, "Infra_Active");

    const levels::Zone rule = levels::requiredZone(plan_.challenge, level_);
    const bool lastKill = quotaOf(hud, level_) - DamageManager::KilledAnimal == 1;
    const std::optional<AimSolution> aim = sight_.update(rt, rule, lastKill);
    const Vec3 forward = gun->NormalCamera->transform().forward();

    if (!aim && ++unseenFrames_ > kWalkAfterFrames && !plan_.holdFire) {
        // Long round the stand and nothing in sight: walk towards the nearest animal
        // left (behind a hill, a trunk) until it shows.
        if (const std::optional<Vec3> towards = nearestAnimal(rt, gun->NormalCamera->transform().position())) {
            if (gun->Zooming && gun->gunState == GunState::Ready) press(rt, "Scope");
            walk(rt, true);
            const Vec3 eye = gun->NormalCamera->transform().position();
            Vec3 level = *towards - eye;
            level.y = 0;
            look(rt, lookToward(*c, forward, level.normalized()));
            return;
        }
    }
    // In sight but never under the crosshair where the bullet would meet it (too far
    // for the drop, half hidden): closer.
    offZoneFrames_ = aim && !aim->onZone && gun->gunState == GunState::Ready ? offZoneFrames_ + 1 : 0;
    if (aim || unseenFrames_ <= kWalkAfterFrames) walk(rt, aim && offZoneFrames_ > kWalkAfterFrames / 2 && !plan_.holdFire);
    if (!aim) {
        // Nothing in sight: scope down, reload an empty rifle, look round.
        if (gun->Zooming && gun->gunState == GunState::Ready) press(rt, "Scope");
        else if (gun->gunState == GunState::Ready && gun->Clip == 0) press(rt, "Reload");
        const float yaw = yawOf(forward) + kSweepDegreesPerSecond * static_cast<float>(rt.time().unscaledDeltaTime);
        const float pitch = pitchOf(forward) + (kSweepPitch - pitchOf(forward)) * 0.2f;
        const float y = yaw * mathf::kDeg2Rad, p = pitch * mathf::kDeg2Rad;
        look(rt, lookToward(*c, forward, {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)}));
        return;
    }
    sawAnimal_ = true;
    unseenFrames_ = 0;
    look(rt, lookToward(*c, forward, aim->direction));
    if (gun->gunState != GunState::Ready) return;

    // The scope, stepped to the range.
    const int lastZoom = std::max(0, static_cast<int>(gun->ZoomFOVLists.size()) - 1);
    const int wantZoom = std::clamp(mathf::truncToInt(aim->range / kRangePerZoomStep), 0, lastZoom);
    if (!gun->Zooming) {
        press(rt, "Scope");
        return;
    }
    if (gun->IndexZoom < wantZoom) {
        press(rt, "ZoomIn");
        return;
    }
    if (gun->IndexZoom > wantZoom) {
        press(rt, "ZoomOut");
        return;
    }
    if (!aim->onZone || gun->AmmoIn < 1 || plan_.holdFire) return;
    press(rt, "Fire");
    if (!held_) return;
    shotPending_ = true;
    bulletSeen_ = false;
    framesSinceShot_ = settleFrames_ = 0;
    coinsBeforeShot_ = coins(rt);
    killsBeforeShot_ = DamageManager::KilledAnimal;
    heartBefore_ = bulletRayHit::Heart_s;
    rt.log().write("autoplay: fire at " + sight_.aimedTag() + " " + std::to_string(std::lround(aim->range)) + " units off, " +
                   std::to_string(std::lround(rt.time().time - startGame_)) + " s into the level");
}

}  // namespace orrin::app
