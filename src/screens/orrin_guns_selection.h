#pragma once
// Rifle selection screen. Its static rifle number crosses into the gameplay scene,
// where the HUD shows that rifle; the screen itself comes with the menus.
#include "platform/component.h"

namespace orrin {

class Orrin_Guns_Selection : public Component {
public:
    // Chosen rifle, 0 at process start (rifle 0 is always owned).
    static inline int g_no = 0;
};

}  // namespace orrin
