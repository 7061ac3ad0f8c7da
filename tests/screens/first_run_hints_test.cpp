// The first-run tips walk their steps 5 s of real time apart: each boundary checked a
// frame before and at the frame it is reached, the last (the end of the walk) included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "screens/first_run_hints.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

class FirstRunTipsTest : public testing::MenuFixture {
protected:
    void openEmpty(std::function<void(Runtime&)> build) { load(scenes::kGamePlay, std::move(build)); }
};

TEST_F(FirstRunTipsTest, EachStepChangesExactlyAtItsFiveSecondBoundary) {
    prefs.setInt("Tutorial", 0);
    TutorialHandler* tutorial = nullptr;
    std::vector<GameObject*> steps;
    openEmpty([&](Runtime&) {
        tutorial = &add<TutorialHandler>("Tutorial");
        for (int i = 0; i < 5; ++i) {
            steps.push_back(&object("Step" + std::to_string(i), nullptr, false));
            tutorial->TutorialObjects.emplace_back(steps.back());
        }
    });
    step();
    rt.setTimeScale(0.001f);  // real-time waits: a slowed game changes nothing
    const auto shown = [&] {
        std::string s;
        for (GameObject* o : steps) s += o->activeSelf() ? '1' : '0';
        return s;
    };
    constexpr double kQuarter = 0.25;  // frames whose sum is exact
    tutorial->StartTutorial();
    struct Boundary {
        int frames;  // quarter-second frames since the start
        const char* tips;
        int stored;  // "Tutorial"
    };
    const Boundary kBoundaries[] = {
        {19, "10000", 0}, {20, "01100", 0},  // 5 s
        {39, "01100", 0}, {40, "00010", 0},  // 10 s
        {59, "00010", 0}, {60, "00001", 0},  // 15 s
        {79, "00001", 0}, {80, "00000", 1},  // 20 s: the walk ends and is stored
    };
    int done = 0;
    for (const Boundary& b : kBoundaries) {
        step(b.frames - done, kQuarter);
        done = b.frames;
        EXPECT_EQ(shown(), b.tips) << "after " << b.frames * kQuarter << " s";
        EXPECT_EQ(prefs.getInt("Tutorial"), b.stored) << "after " << b.frames * kQuarter << " s";
    }
}

}  // namespace
}  // namespace orrin
