/*
 * Checks how kills turn into points, a best distance and a timed pop-up, and how these are drawn.
 * SetUp builds a scene with one score component and steps one frame, so each test starts after the
 * reset. The tests then call AddScore directly, step frames to move game time, and read either the
 * component's fields or the labels captured by a recording GUI.
 */
#include "missions/score_manager.h"

#include "gameplay_fixture.h"
#include "content/art/hud_layout.h"
#include "platform/gui.h"

namespace orrin::testing {
namespace {

class ScoreManagerTest : public GameplayFixture {
protected:
    ScoreManager* score = nullptr;
    // At 1280 x 720 the labels are drawn at scale 1 with no offset.
    RecordingGui gui{1280, 720};

    void SetUp() override {
        load([&](Runtime&) {
            score = &add<ScoreManager>("ScoreManager");
            // Non-zero values are planted before the component wakes, so that the zeros seen by
            // FirstFrameResetsScoreAndBest prove a reset.
            score->Score = 70;  // the first frame starts the count afresh
            score->BestDistance = 900;
        });
        step(1, 0.25);  // whole quarters keep game time exact
    }
    // Clears the labels of the previous draw so that a count covers one frame. Detaching
    // afterwards leaves the runtime no pointer to gui, which, as a member of the derived class, is
    // destroyed before the runtime.
    void drawFrame() {
        rt.setGui(&gui);
        gui.clear();
        step();
        rt.setGui(nullptr);
    }
};

TEST_F(ScoreManagerTest, FirstFrameResetsScoreAndBest) {
    EXPECT_EQ(score->Score, 0);
    EXPECT_EQ(score->BestDistance, 0);
}

TEST_F(ScoreManagerTest, PaysDistanceWeightedPointsTruncatedFromDouble) {
    struct Case {
        int score;
        float distance;
        int points;
    };
    // Points are (distance / 10 + 1) x score, cut to a whole number and only then multiplied. At
    // 500.5 that is 510.5, cut to 510 and doubled to 1020; multiplying first would give 1021.
    const Case cases[] = {
        {10, 0, 10},          // no distance: exactly the score
        {10, 500, 510},       // (50 + 1) x 10, multiplier 1 up to 500
        {10, 500.5f, 1020},   // multiplier 2 above 500
        {10, 1000, 2020},
        {10, 1000.5f, 5050},  // 5 above 1000
        {10, 1500, 7550},
        {10, 1500.5f, 15100},  // 10 above 1500
        {5, 1.9f, 5},         // 1.1 x 5 = 5.5 truncates
        {45, 4.7f, 62},       // 1.4 x 45 is 62.99999... in double
        {90, 3, 117},         // 1.3 x 90 in double, where float arithmetic gives 116
    };
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        score->AddScore(c.score, c.distance);
        total += c.points;
        EXPECT_EQ(score->scorePlus, c.points);
        EXPECT_EQ(score->Score, total);
        EXPECT_EQ(score->lastestDistance, c.distance);
    }
    // The rows after 1500.5 are shorter (1.9, 4.7 and 3), so the best must survive them.
    EXPECT_EQ(score->BestDistance, 1500.5f) << "only a longer shot raises the best";
}

TEST_F(ScoreManagerTest, PopupShowsThreeSecondsFromTheLatestKill) {
    score->AddScore(10, 100);
    EXPECT_TRUE(score->showdistance);
    step(8, 0.25);  // 2 s
    score->AddScore(10, 200);
    step(11, 0.25);  // 2.75 s after the second kill: 4.75 s after the first
    EXPECT_TRUE(score->showdistance) << "the second kill restarts the 3 s";
    step(1, 0.25);
    EXPECT_FALSE(score->showdistance);
}

TEST_F(ScoreManagerTest, PopupCountsGameTime) {
    rt.setTimeScale(0.5f);
    score->AddScore(10, 100);
    // Each frame adds 0.25 x 0.5 = 0.125 s, so 3 s take 24 frames.
    step(23, 0.25);  // 2.875 s of game time
    EXPECT_TRUE(score->showdistance);
    step(1, 0.25);
    EXPECT_FALSE(score->showdistance);
}

TEST_F(ScoreManagerTest, DrawsScoreBestAndPopupLabels) {
    score->AddScore(10, 1234.9f);
    drawFrame();
    ASSERT_EQ(gui.labels.size(), 3u);
    const auto& scoreLabel = gui.labels[0];
    // 1234.9 m gives 124.49 x 10 = 1244.9, cut to 1244, times 5 = 6220.
    EXPECT_EQ(scoreLabel.text, "SCORE 6220");
    EXPECT_EQ(scoreLabel.rect.x, 20);
    EXPECT_EQ(scoreLabel.rect.y, 20);
    EXPECT_EQ(scoreLabel.rect.width, 300);
    EXPECT_EQ(scoreLabel.rect.height, 40);
    EXPECT_EQ(scoreLabel.style.fontSize, 35);
    EXPECT_EQ(scoreLabel.style.textColor, Color::black());
    EXPECT_EQ(scoreLabel.style.alignment, TextAnchor::MiddleLeft);

    const auto& best = gui.labels[1];
    EXPECT_EQ(best.text, "BEST 1234 M.");
    EXPECT_EQ(best.rect.y, 60);
    EXPECT_EQ(best.style.fontSize, 20);
    EXPECT_EQ(best.style.alignment, TextAnchor::MiddleLeft);

    const auto& popup = gui.labels[2];
    EXPECT_EQ(popup.text, "1234 M.\n+6220");
    EXPECT_EQ(popup.rect.width, 300);
    EXPECT_EQ(popup.rect.height, 100);
    EXPECT_EQ(popup.style.fontSize, 35);
    // Centred across, and clear of the crosshair (the layout table's, from the top left).
    EXPECT_EQ(popup.rect.x + popup.rect.width / 2, 640);
    const UiRect aim = content::hudRect("Crosshair");
    ASSERT_GT(aim.size.x, 0);
    // The layout measures y up from the bottom edge and the GUI down from the top, hence the flip.
    const float aimTop = 720 - aim.position.y - aim.size.y;
    EXPECT_TRUE(popup.rect.y >= aimTop + aim.size.y || popup.rect.y + popup.rect.height <= aimTop)
        << "the pop-up covers the crosshair";
    EXPECT_EQ(popup.style.alignment, TextAnchor::MiddleCenter);

    step(3 * 60);
    drawFrame();
    ASSERT_EQ(gui.labels.size(), 2u) << "no pop-up once it has timed out";
}

// The labels scale with the window as the rest of the interface does: uniformly to fit,
// centred where the window's shape differs from the reference's.
TEST_F(ScoreManagerTest, TheLabelsScaleWithTheWindow) {
    struct Case {
        int width, height;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of width / 1280 and height / 720, and spare space is halved: 2560 x
    // 720 gives min(2, 1) = 1 and (2560 - 1280) / 2 = 640.
    const Case kCases[] = {
        {1280, 720, 1, 0, 0}, {2560, 1440, 2, 0, 0}, {640, 360, 0.5f, 0, 0}, {2560, 720, 1, 640, 0}, {1280, 1440, 1, 0, 360},
    };
    // One kill serves all five sizes: five frames of 1/60 s stay well inside the pop-up's 3 s.
    score->AddScore(10, 100);
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        gui.resize(c.width, c.height);
        drawFrame();
        ASSERT_EQ(gui.labels.size(), 3u);
        const GuiRect wanted[] = {ScoreManager::kScoreRect, ScoreManager::kBestRect, ScoreManager::kPopupRect};
        const int fonts[] = {35, 20, 35};
        for (std::size_t k = 0; k < 3; ++k) {
            const GuiRect& r = gui.labels[k].rect;
            EXPECT_FLOAT_EQ(r.x, c.offsetX + wanted[k].x * c.scale) << gui.labels[k].text;
            EXPECT_FLOAT_EQ(r.y, c.offsetY + wanted[k].y * c.scale);
            EXPECT_FLOAT_EQ(r.width, wanted[k].width * c.scale);
            EXPECT_FLOAT_EQ(r.height, wanted[k].height * c.scale);
            // Sizes round to the nearest whole number: at half scale 35 becomes 17.5, drawn as 18.
            EXPECT_EQ(gui.labels[k].style.fontSize, static_cast<int>(fonts[k] * c.scale + 0.5f));
        }
    }
}

}  // namespace
}  // namespace orrin::testing
