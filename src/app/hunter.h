#pragma once
// The built-in hunter (--autoplay): plays levels of the gameplay scene as a person
// would, through the same controls a person has and the state the dump reads. It
// presses OK on the briefing, looks round through the first-person controller's look
// input, opens the scope and steps its zoom with the bound keys, picks an animal and
// the zone the level's outcome asks for, leads it for the bullet's drop and the
// animal's movement, fires only while the crosshair is green on that zone, waits
// through the kill camera, reloads, switches the thermal view on in the challenge
// mode, turns on an aggressive animal that comes close, and presses Next on a won
// level until the last level of its range is played.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/hunter_sight.h"
#include "platform/runtime.h"
#include "hud/orrin_gameplay_ui_handler.h"

namespace orrin::app {

// How one level ended for the hunter.
struct HuntOutcome {
    int level = 0;
    bool won = false;
    std::string reason;  // why it was lost: "time-out", "wrong zone", "death", "no animal found", ...
    int kills = 0, quota = 0;
    std::map<std::string, int> zones;  // "head", "body", ... -> shots that struck it
    int coinsBefore = 0, coinsAfter = 0;
    double gameSeconds = 0, realSeconds = 0;
    std::int64_t frames = 0;
};

struct HunterPlan {
    int firstLevel = 0;
    int lastLevel = 0;
    bool challenge = false;
    // Never fires (a hunt lost on purpose, for tests of what a loss stores).
    bool holdFire = false;
    // Plays every level the game opens, as a script or a person walks the menus to it
    // (the level and mode read from the run state at its briefing), until the run ends;
    // what comes after a level (Next, Home, Restart) is left to them.
    bool follow = false;
    // Follows a replay: decides as it would but presses and clicks nothing (the
    // recording does that), so its lines come from the replayed play.
    bool shadow = false;
    // True once a person has pressed a key or a button (a window): the hunter lets go.
    std::function<bool()> personActed;
    // Called with each level's outcome as it ends.
    std::function<void(const HuntOutcome&)> onOutcome;
};

class Hunter {
public:
    explicit Hunter(HunterPlan plan);

    // Before every frame: reads the scene and queues this frame's input. True once the
    // last level of the plan has ended (won, or lost: a lost level ends the run).
    bool advance(Runtime& rt);

    const std::vector<HuntOutcome>& outcomes() const { return outcomes_; }
    bool handedBack() const { return handedBack_; }
    // The level being played ended without an outcome (the run stopped): a loss.
    void endUnfinished(Runtime& rt, const std::string& reason);

private:
    enum class Phase { Briefing, Hunting, Next, Done };

    void startLevel(Runtime& rt);
    void finishLevel(Runtime& rt, bool won, std::string reason);
    void hunt(Runtime& rt, Orrin_GamePlay_UI_Handler& hud);
    std::string lossReason(Runtime& rt) const;
    void press(Runtime& rt, const std::string& action);
    bool pressButton(Runtime& rt, const char* op);
    void noteShotResult(Runtime& rt);
    void walk(Runtime& rt, bool on);
    // The controls, silent in a shadow hunt.
    void queueKey(Runtime& rt, const std::string& key, bool down);
    void look(Runtime& rt, Vec2 delta);

    HunterPlan plan_;
    Phase phase_ = Phase::Briefing;
    int level_ = 0;
    Sight sight_;
    std::optional<std::string> held_;  // a key pressed last frame, released this one
    std::vector<HuntOutcome> outcomes_;
    HuntOutcome current_;
    bool handedBack_ = false;

    // The level's start: frames, game and real time.
    std::int64_t startFrame_ = 0;
    double startGame_ = 0;
    std::chrono::steady_clock::time_point startReal_;
    double startClock_ = 0;            // frame clock
    double briefingWaitStarted_ = 0;  // frame clock, for the watchdog
    Ref<Orrin_GamePlay_UI_Handler> briefingHud_;  // whose briefing is being read
    Ref<Orrin_GamePlay_UI_Handler> playedHud_;    // follow: the level just played, still showing
    bool releasedNow_ = false;         // a key was let go before this frame

    // The shot in flight: coins and kills before it, and the zone aimed at.
    bool shotPending_ = false;
    int coinsBeforeShot_ = 0, killsBeforeShot_ = 0;
    bool heartBefore_ = false;
    bool bulletSeen_ = false;
    int framesSinceShot_ = 0, settleFrames_ = 0;
    bool sawAnimal_ = false;
    int unseenFrames_ = 0, offZoneFrames_ = 0;
    std::optional<std::string> walkKey_;  // held while the hunter walks
};

}  // namespace orrin::app
