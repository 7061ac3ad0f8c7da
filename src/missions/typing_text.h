#pragma once
// The briefing text: composes the level's briefing sentence from the level, the
// mode, the HUD's kill quota and the level's time limit, releases the world from
// the mission clock's near-standstill and types the sentence into the briefing
// panel one character per wait.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "state/level_array_guard.h"

namespace orrin {

class TypingText : public Component {
public:
    Ref<Text> DlgBar_Text;
    // Game seconds between two typed characters; the default types about one a frame.
    float TimePause = 0.0001f;
    std::vector<char> CharText;
    std::string Complete_Text;

    TypingText();

    void start() override;

    // Starts typing `text` into the panel, replacing any typing still running.
    void ShowDlgBar(std::string text);
    // The typing routine, registered as "typeText".
    Routine typeText();
    // Typing is under way (the last wait after the final character included).
    bool typing() const { return typing_ && !typing_->done; }

private:
    RoutineHandle typing_;
    LevelArrayGuard guard_;
};

}  // namespace orrin
