// Every menu screen drawn in the real window (under the test's Xvfb screen): the
// script walks the chain and saves a picture of each, and each picture shows the
// live backdrop under a finished interface.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_harness.h"

namespace orrin::test {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Mean of a box given in fractions of the picture (0,0 top left), 0..255 per channel.
    std::array<double, 3> mean(float x0, float y0, float x1, float y1) const {
        std::array<double, 3> sum{};
        long n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += rgb[(std::size_t(y) * width + x) * 3 + c];
        for (double& s : sum) s /= n ? n : 1;
        return sum;
    }
    int colourCount() const {
        std::vector<bool> seen(4096);
        int count = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const int bin = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4);
            if (!seen[bin]) seen[bin] = true, ++count;
        }
        return count;
    }
};

Shot loadShot(const std::string& file) {
    Shot s;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &s.width, &s.height, &n, 3);
    if (!data) return s;
    s.rgb.assign(data, data + std::size_t(s.width) * s.height * 3);
    stbi_image_free(data);
    return s;
}

double difference(const Shot& a, const Shot& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(a.rgb.size());
}

TEST(MenuWindow, EveryMenuScreenIsDrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppHarness app;
    std::string steps = R"([
        {"frames": 80}, {"screenshot": "@/main.png"},
        {"press": "OnExit"}, {"frames": 3}, {"screenshot": "@/exit.png"}, {"press": "OnClickNo"},
        {"press": "OnPlayButtonClicked"}, {"frames": 10}, {"press": "Environmen_SelForest"}, {"frames": 3},
        {"screenshot": "@/ground.png"},
        {"press": "SelectButton"}, {"frames": 10}, {"press": "onEasyButton"}, {"frames": 3}, {"screenshot": "@/mode.png"},
        {"press": "SelectButton"}, {"frames": 20}, {"screenshot": "@/rifle.png"},
        {"press": "select"}, {"frames": 10}, {"press": "SelectLevel", "arg": 0}, {"frames": 3}, {"screenshot": "@/levels.png"},
        {"press": "Start_Game"}, {"frames": 100}, {"screenshot": "@/loading.png"}
    ])";
    for (std::size_t at; (at = steps.find('@')) != std::string::npos;) steps.replace(at, 1, app.dir().string());
    app.writeFile("script.json", steps);
    // The menus' own look: on the desktop platform no test banner covers the header.
    const AppResult r = app.runRaw({"--data-dir", app.dir().string(), "--seed", "7", "--platform", "desktop", "--start-scene",
                                    "Orrin_MainMenu", "--script", app.path("script.json")},
                                   app::AppSetup{});
    ASSERT_EQ(r.code, 0) << r.err;

    std::vector<Shot> shots;
    for (const char* name : {"main", "exit", "ground", "mode", "rifle", "levels", "loading"}) {
        SCOPED_TRACE(name);
        shots.push_back(loadShot(app.path(std::string(name) + ".png")));
        const Shot& s = shots.back();
        ASSERT_EQ(s.width, 1280);
        ASSERT_EQ(s.height, 720);
        EXPECT_GT(s.colourCount(), 60) << "looks blank";
        // The header bar runs dark across the top.
        const auto header = s.mean(0.3f, 0.01f, 0.7f, 0.08f);
        EXPECT_LT(header[0] + header[1] + header[2], 3 * 60.0);
    }
    // The play button is orange in the middle of the main menu.
    const auto play = shots[0].mean(0.44f, 0.5f, 0.56f, 0.58f);
    EXPECT_GT(play[0], play[2] + 80);
    // The exit question dims the menu.
    const auto lit = shots[0].mean(0.0f, 0.8f, 0.2f, 1.0f), dimmed = shots[1].mean(0.0f, 0.8f, 0.2f, 1.0f);
    EXPECT_LT(dimmed[1], lit[1] * 0.7);
    // Each screen looks different from the one before it.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GT(difference(shots[i - 1], shots[i]), 4.0) << i;
}

}  // namespace
}  // namespace orrin::test
