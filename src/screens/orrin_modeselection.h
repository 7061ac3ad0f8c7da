#pragma once
// The ground selection: forest, snow or desert, written into the ground flags of
// Orrin_Game_Controller. Snow opens at forest progress "Unlocked" >= 6, desert at
// >= 12; a locked ground shows its lock (child 0 of its button) and, when tapped,
// its alert instead of being chosen.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

namespace orrin {

class Orrin_ModeSelection : public Component {
public:
    static inline Ref<Orrin_ModeSelection> inst;
    Ref<AudioSource> buttonSound;
    int levelOpen = 0;
    // 0 forest, 1 snow, 2 desert: each with an animation controller and its lock as child 0.
    std::vector<Ref<GameObject>> levelsContent;
    std::vector<Ref<GameObject>> borders;
    Ref<GameObject> Start_button;
    Ref<GameObject> Alert1;  // snow still locked
    Ref<GameObject> Alert2;  // desert still locked

    static constexpr int kSnowOpensAt = 6;
    static constexpr int kDesertOpensAt = 12;

    Orrin_ModeSelection();
    void awake() override;
    void start() override;

    void Environmen_SelForest();
    void Environmen_SelSnow();
    void Desert_Selection();
    void Alert1Off();
    void Alert2Off();
    void AllBordersoff();
    void SelectButton();
    void BlackButton();

private:
    void choose(int ground);
    int unlocked() const;
};

}  // namespace orrin
