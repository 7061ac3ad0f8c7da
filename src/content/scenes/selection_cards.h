#pragma once
// The picture cards of the ground and the mode selection: a card is a button with
// its picture, child 0 the lock's dark cover, child 1 its name, and the lock picture
// with its hint either inside the cover or (splitLock) as child 2; then its
// highlight. Its selection frame is a separate object, hidden at first.
#include <initializer_list>
#include <string>
#include <vector>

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

// What a selection screen keeps of its cards and its Next button.
struct SelectionScreen {
    std::vector<Ref<GameObject>>& levelsContent;
    std::vector<Ref<GameObject>>& borders;
    Ref<GameObject>& Start_button;
    Component& target;  // the screen component the buttons call
};

template <class Screen>
SelectionScreen selectionScreen(Screen& s) {
    return {s.levelsContent, s.borders, s.Start_button, s};
}

// A row of cards from `first`, each `step` units right of the last, remembered with
// their frames in the order given.
void addCardRow(Runtime& rt, GameObject& canvas, SelectionScreen screen, std::initializer_list<CardSpec> specs,
                UiRect first, float step);

// Back ("BlackButton"), and Next ("SelectButton") hidden until a card is chosen, with
// the first-time hands on the first card and on Next.
void addBackAndNext(Runtime& rt, GameObject& canvas, SelectionScreen screen);

}  // namespace orrin::content
