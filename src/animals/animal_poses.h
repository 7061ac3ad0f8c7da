#pragma once
// Plays an aggressive animal's clips from its controller's parameters: "Attack" when
// the trigger "Attack" fires, else "Run" while the float "speed" is up, else "Idle".
#include <string>

#include "platform/component.h"

namespace orrin {

class AnimalPoses : public Component {
public:
    float runAbove = 0.1f;  // share of the full speed
    float fade = 0.2f;
    void lateUpdate() override;

private:
    bool attacking() const;
};

}  // namespace orrin
