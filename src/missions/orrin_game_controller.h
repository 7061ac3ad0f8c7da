#pragma once
// Hunting ground set-up of the gameplay scene. Its static members hold the chosen
// ground and mode for the whole process; the menus write them, gameplay reads them.
#include "platform/component.h"

namespace orrin {

class Orrin_Game_Controller : public Component {
public:
    static inline bool Forest = false;
    static inline bool Snow = false;
    static inline bool Desert = false;
    // The challenge mode is chosen; false means the easy mode.
    static inline bool challenge = false;
    // Always the opposite of `challenge`; no decision reads it.
    static inline bool easy = false;
};

}  // namespace orrin
