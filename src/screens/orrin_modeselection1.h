#pragma once
// The mode selection: easy or challenge ("boss"), written into the mode flags of
// Orrin_Game_Controller. The challenge mode opens at forest progress "Unlocked" >= 6;
// until then its button shows its lock (children 0 and 2) and, when tapped, the
// alert for 8 s, changing nothing.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

namespace orrin {

class Orrin_ModeSelection1 : public Component {
public:
    static inline Ref<Orrin_ModeSelection1> inst;
    Ref<AudioSource> buttonSound;
    int levelOpen = 0;
    // 0 easy, 1 challenge.
    std::vector<Ref<GameObject>> levelsContent;
    std::vector<Ref<GameObject>> borders;
    Ref<GameObject> Start_button;
    Ref<GameObject> Alert1;

    static constexpr int kChallengeOpensAt = 6;
    static constexpr double kAlertSeconds = 8;

    Orrin_ModeSelection1();
    void awake() override;
    void start() override;

    void onEasyButton();
    void onBossButton();
    void Alert1Off();
    void AllBordersoff();
    void SelectButton();
    void BlackButton();

private:
    void hideAlert() { setActive(Alert1, false); }
    void choose(int mode);
    const Ref<GameObject>& button(int i) const;
};

}  // namespace orrin
