#pragma once
// The slow-motion permission of a level: "SlowMo" becomes 1 once one animal of the
// quota is left, counted by the removals of objects that carry `destroyyyy`.
#include "platform/component.h"

namespace orrin {

class enimationOnOff : public Component {
public:
    bool slow = false;
    int total = 0;

    static inline Ref<enimationOnOff> enem;

    enimationOnOff();
    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void task();
    void checkSl();

private:
    void clearKeys();
};

// On objects whose removal counts towards the slow-motion permission.
class destroyyyy : public Component {
public:
    void onDestroy() override;
};

}  // namespace orrin
