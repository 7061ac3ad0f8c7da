#pragma once
// Score overlay: a distance-weighted hunting score, the longest kill distance, and a
// pop-up of the latest kill's distance and points that shows for 3 s of game time
// below the crosshair.
// Fed by the damage system when an animal dies; drawn as immediate-mode labels.
#include "platform/component.h"
#include "platform/gui.h"

namespace orrin {

class ScoreManager : public Component {
public:
    // Optional look for the labels; its label style is the base of every label drawn.
    GuiSkin* skin = nullptr;
    int Score = 0;
    float BestDistance = 0;
    float lastestDistance = 0;
    int scorePlus = 0;
    bool showdistance = false;
    float timeTemp = 0;  // game time of the latest kill

    static constexpr float kPopupSeconds = 3.0f;
    // Places on the 1280 x 720 reference screen (pixels from the top left), scaled with
    // the window. The pop-up sits below the crosshair, clear of the next aim.
    static constexpr GuiRect kScoreRect{20, 20, 300, 40};
    static constexpr GuiRect kBestRect{20, 60, 300, 40};
    static constexpr GuiRect kPopupRect{490, 440, 300, 100};

    // Points of one kill: (whole metres x 0.1 + 1) x score x the distance multiplier.
    void AddScore(int score, float distance);

    void start() override;
    void update() override;
    void onGui(Gui& gui) override;
};

}  // namespace orrin
