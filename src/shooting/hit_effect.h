#pragma once
// Data holder for a hit's effect: what to show and how long it stays.
#include <algorithm>

#include "platform/component.h"

namespace orrin {

class HitEffect : public Component {
public:
    Ref<GameObject> Effect;  // template
    float DestroyAfter = 5;  // seconds, never below 0
    float destroyAfter() const { return std::max(0.0f, DestroyAfter); }
};

}  // namespace orrin
