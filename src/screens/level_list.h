#pragma once
// What the three level lists (forest, snow, desert) share: start-up from the
// ground's unlock key with its repair, the locks and what a tap on one says, the one-time automatic scroll to
// the stored position, picking a level and the way back. Each list names its keys
// and its small differences in a ListRules.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace orrin {

struct ListRules {
    const char* unlockKey;
    const char* scrollKey;
    // Forest: an unlocked level stops every button's animation before starting its
    // own, so only the highest unlocked level animates; snow and desert leave them.
    bool onlyHighestAnimates;
    // Snow and desert write "stop True" when the automatic scroll ends.
    bool logScrollStop;
};

// The highest open level of a list of `count` levels for a stored unlock value: the
// first level is always open and the list ends at count - 1.
int highestOpenLevel(int stored, int count);

class LevelList : public Component {
public:
    // Element i is the button of level index i: a Button, an animation controller,
    // child 0 the lock (its own button, bound to LockedLevel, says what opens the
    // level), child 1 shown only while unlocked.
    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> LevelSelectors;
    Ref<GameObject> BackMain;
    Ref<Button> Start_button;
    Ref<Scrollbar> scroll;
    bool stop = false;
    // The message a tap on a locked level shows, and its text.
    Ref<GameObject> LockedAlert;
    Ref<Text> LockedMessage;

    void onEnable() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;

    void SelectLevel(int index);
    // A tap on locked level `index`: says which win opens it.
    void LockedLevel(int index);
    void LockedAlertOff();
    void Backtomain();
    // Hides every selection mark and stops every level button's animation.
    void AllSelectorsOff();
    // Hides every selection mark only.
    void hideSelectors();

protected:
    explicit LevelList(ListRules rules);
    // The unlock value read at start-up (the list's own field).
    virtual int& unlockedRead() = 0;
    // The list's own start-up step, before the rest.
    virtual void beforeStartUp() {}

private:
    void startUp();
    // Start-up's step for an unlocked level: AllSelectorsOff with onlyHighestAnimates,
    // else hideSelectors.
    void clearForUnlocked();
    ListRules rules_;
};

}  // namespace orrin
