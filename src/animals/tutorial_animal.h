#pragma once
// While the briefing is open: the level's showcase animal stands in view and the
// player and the hunt's items are hidden; the briefing's OK (EnableItems) brings them
// back and puts the showcase away. Mission levels (15 and up) have no showcase animal.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace orrin {

class TutorialAnimal : public Component {
public:
    Ref<GameObject> Player;
    std::vector<Ref<GameObject>> Items;
    std::vector<Ref<GameObject>> Animals;  // entry k: the showcase animal of level k

    static inline Ref<TutorialAnimal> instance;
    static constexpr int kLastShowcaseLevel = 14;

    TutorialAnimal();
    void awake() override;
    void onEnable() override;
    void EnableItems();

private:
    // The showcase animal of the current level, or null.
    GameObject* showcase() const;
};

}  // namespace orrin
