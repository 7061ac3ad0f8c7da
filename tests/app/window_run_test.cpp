// The game in its real window (under the test's Xvfb screen): scripted runs save
// screenshots, and the pictures are checked for what a player would see.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>

#include "app_harness.h"

namespace orrin::test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Mean colour of a box given in fractions of the picture (0,0 top left).
    Color mean(float x0, float y0, float x1, float y1) const {
        double sum[3] = {0, 0, 0};
        long n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += rgba[(std::size_t(y) * width + x) * 4 + c];
        return n ? Color{float(sum[0] / n / 255), float(sum[1] / n / 255), float(sum[2] / n / 255), 1} : Color{};
    }
    // Distinct colours, coarsely binned: a blank or flat frame has very few.
    int colourCount() const {
        std::vector<bool> seen(4096);
        int count = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int bin = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
            if (!seen[bin]) seen[bin] = true, ++count;
        }
        return count;
    }
};

Picture load(const std::string& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return p;
    p.rgba.assign(data, data + std::size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }
    // Every "@" in the steps is the test's folder.
    AppResult play(const std::string& ground, std::string steps) {
        for (std::size_t at; (at = steps.find('@')) != std::string::npos;) steps.replace(at, 1, app.dir().string());
        app.writeFile("script.json", steps);
        return app.runRaw({"--data-dir", app.dir().string(), "--seed", "7", "--play", ground, "--script",
                           app.path("script.json")},
                          app::AppSetup{});
    }
    AppHarness app;
};

TEST_F(WindowRun, TheHuntIsDrawnAndScreenshotsAreSaved) {
    const AppResult r = play("forest:easy:3", R"([{"frames": 5}, {"screenshot": "@/brief.png"},
        {"press": "OnObjectiveOk"}, {"frames": 10}, {"screenshot": "@/hunt.png"}])");
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture hunt = load(app.path("hunt.png"));
    ASSERT_EQ(hunt.width, 1280);
    ASSERT_EQ(hunt.height, 720);
    EXPECT_GT(hunt.colourCount(), 40) << "the gameplay view looks blank";
}

}  // namespace
}  // namespace orrin::test
