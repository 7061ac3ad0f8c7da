/*
 * Checks the "Back" action each frame and fires onBack when it goes down.
 */
#include "screens/back_key.h"

#include "platform/runtime.h"

namespace orrin {

void BackKey::update() {
    if (runtime().input().actionDown("Back")) onBack.fire();
}

}  // namespace orrin
