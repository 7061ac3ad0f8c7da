#pragma once
// The picture cards of the ground and the mode selection: a card is a button with
// its picture, child 0 the lock's dark cover, child 1 its name, and the lock picture
// with its hint either inside the cover or (splitLock) as child 2; then its
// highlight. Its selection frame is a separate object, hidden at first.
#include <string>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content {

struct CardSpec {
    std::string name;
    std::string picture;
    std::string title;
    std::string lockHint;
    std::string op;
    bool animating = false;
    bool splitLock = false;
};

struct Card {
    GameObject* button = nullptr;
    GameObject* frame = nullptr;
};

Card selectionCard(Runtime& rt, GameObject& parent, UiRect rect, const CardSpec& spec, Component& target);

}  // namespace orrin::content
