#pragma once
// On a dead body: plays its fall ("deer_died") at `animationSpeed` and removes the body
// 5 seconds after it appears.
#include "platform/component.h"

namespace orrin {

class DestroyObject : public Component {
public:
    float animationSpeed = 1;
    static constexpr double kLifetime = 5;
    void start() override;
};

}  // namespace orrin
