/*
 * Scores hits by distance and draws the result. AddScore() updates the total and the best distance
 * and opens a popup, update() closes it after kPopupSeconds, and onGui() draws from the same
 * fields without changing them.
 */
#include "missions/score_manager.h"

#include <cmath>
#include <string>

#include "platform/runtime.h"

namespace orrin {

namespace {

// Limits are exclusive and use the unrounded distance: 500 pays x1, 500.4 already x2.
int distanceMultiplier(float distance) {
    if (distance > 1500) return 10;
    if (distance > 1000) return 5;
    if (distance > 500) return 2;
    return 1;
}

// Whole metres as the labels show them.
std::string metres(float distance) { return std::to_string(static_cast<long long>(std::floor(distance))); }

}  // namespace

void ScoreManager::start() {
    Score = 0;
    BestDistance = 0;
}

void ScoreManager::AddScore(int score, float distance) {
    // The product is taken in double and truncated, so 1.1 x 5 pays 5, not 6.
    const double weight = static_cast<double>(std::floor(distance)) * 0.1 + 1.0;
    // A score of 5 at 600.7 m gives a weight of 600 x 0.1 + 1 = 61, then 61 x 5 x 2 = 610 points.
    scorePlus = static_cast<int>(weight * score * distanceMultiplier(distance));
    Score += scorePlus;
    lastestDistance = distance;
    if (distance > BestDistance) BestDistance = distance;
    showdistance = true;
    // A new hit restarts the popup's time, so it replaces one still on screen.
    timeTemp = static_cast<float>(runtime().time().time);
}

void ScoreManager::update() {
    if (showdistance && static_cast<float>(runtime().time().time) >= timeTemp + kPopupSeconds) showdistance = false;
}

void ScoreManager::onGui(Gui& gui) {
    const GuiFit fit = GuiFit::of(gui);
    // A copy, so the sizes and alignments set below do not alter the skin. Each label inherits
    // what the previous one left in it, so their order matters.
    GuiStyle style = skin ? skin->label : GuiStyle{};
    style.fontSize = fit.fontSize(35);
    style.textColor = Color::black();
    style.alignment = TextAnchor::MiddleLeft;
    gui.label(fit.place(kScoreRect), "SCORE " + std::to_string(Score), style);

    style.fontSize = fit.fontSize(20);
    gui.label(fit.place(kBestRect), "BEST " + metres(BestDistance) + " M.", style);

    if (!showdistance) return;
    style.fontSize = fit.fontSize(35);
    style.alignment = TextAnchor::MiddleCenter;
    gui.label(fit.place(kPopupRect), metres(lastestDistance) + " M.\n+" + std::to_string(scorePlus), style);
}

}  // namespace orrin
