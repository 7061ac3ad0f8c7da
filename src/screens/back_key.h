#pragma once
// The phone's back key (Escape on the desktop) on a menu screen: each press fires
// the operation the scene binds, the screen's own way back.
#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class BackKey : public Component {
public:
    Binding onBack;
    void update() override;
};

}  // namespace orrin
