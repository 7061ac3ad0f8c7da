#include "missions/typing_text.h"

#include "missions/briefing_texts.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "platform/runtime.h"
#include "state/global_scripts.h"
#include "state/hunt_hud.h"
#include "state/level_numbering.h"

namespace orrin {

TypingText::TypingText() {
    op("ShowDlgBar", &TypingText::ShowDlgBar);
    routine("typeText", &TypingText::typeText);
}

void TypingText::start() {
    const int level = GlobalScripts::CurrLevelIndex;
    // Outside the levels the panel keeps the scene's text and the world stays frozen.
    if (!levels::isLevel(level)) return;
    Runtime& rt = runtime();
    const int* kills = guard_.at(HuntHud::instance(rt).kills, level, *this, "kills");
    const float* limit = guard_.at(Orrin_LevelsController::instance(rt).TimeCount, level, *this, "TimeCount");
    if (!kills || !limit) return;
    if (auto sentence = briefing::sentence(level, Orrin_Game_Controller::challenge, *kills, *limit))
        ShowDlgBar(std::move(*sentence));
}

void TypingText::ShowDlgBar(std::string text) {
    runtime().setTimeScale(1);
    CharText.assign(text.begin(), text.end());
    Complete_Text.clear();
    if (Text* panel = DlgBar_Text.get()) {
        panel->text.clear();
        panel->setEnabled(true);
    }
    // Two typings at once would interleave their characters into one text.
    stopRoutine("typeText");
    typing_ = startRoutine("typeText");
}

Routine TypingText::typeText() {
    runtime().setTimeScale(1);
    // One pass more than there are characters: the last wait follows the final one.
    for (std::size_t i = 0; i <= CharText.size(); ++i) {
        if (i < CharText.size()) {
            Complete_Text += CharText[i];
            if (Text* panel = DlgBar_Text.get()) panel->text = Complete_Text;
        }
        co_await WaitSeconds{TimePause};
    }
}

}  // namespace orrin
