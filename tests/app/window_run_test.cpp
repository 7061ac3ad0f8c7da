// The game in its real window (under the test's Xvfb screen): scripted runs save
// screenshots, and the pictures are checked for what a player would see.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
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
    AppResult play(const std::string& ground, std::string steps, const std::vector<std::string>& extra = {}) {
        for (std::size_t at; (at = steps.find('@')) != std::string::npos;) steps.replace(at, 1, app.dir().string());
        app.writeFile("script.json", steps);
        // Fixed frame lengths: the run repeats exactly however busy the machine is.
        std::vector<std::string> args{"--data-dir", app.dir().string(), "--seed", "7", "--fixed-step", "--play", ground,
                                      "--script", app.path("script.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app.runRaw(args, app::AppSetup{});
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

// The test screen is drawn by Mesa's software rasteriser: a first start picks the Low
// preset and says so once; a stored choice wins over the guess, and --quality holds
// for one run without replacing it.
TEST_F(WindowRun, SoftwareRasteriserGuessAndTheStoredChoice) {
    constexpr const char* kGuess = "starting on the Low preset";
    const std::string steps = R"([{"frames": 3}])";
    AppResult r = play("forest:easy:3", steps);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(r.err, kGuess), 1) << r.err;

    const std::string dir = app.dir().string();
    ASSERT_EQ(app.runRaw({"prefs", "--data-dir", dir, "set", "settings.quality", "3"}).code, 0);
    r = play("forest:easy:3", steps);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count(r.err, kGuess), 0) << r.err;

    r = play("forest:easy:3", steps, {"--quality", "medium", "--render-scale", "60"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("graphics: Custom at 60% for this run"), std::string::npos) << r.err;
    const AppResult stored = app.runRaw({"prefs", "--data-dir", dir, "get", "settings.quality"});
    EXPECT_EQ(stored.out, "3\n");
}

float distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The far hills sit in the fog: in each ground they take that ground's fog colour.
TEST_F(WindowRun, FogTakesTheGroundsColour) {
    const Color forestFog = Color::fromBytes(63, 36, 3), snowFog = Color::fromBytes(152, 152, 152);
    Color band[2];
    const char* grounds[] = {"forest:easy:3", "snow:easy:3"};
    for (int g = 0; g < 2; ++g) {
        const AppResult r = play(grounds[g], R"([{"frames": 3}, {"press": "OnObjectiveOk"}, {"frames": 3},
            {"screenshot": "@/ground.png"}])");
        ASSERT_EQ(r.code, 0) << r.err;
        const Picture p = load(app.path("ground.png"));
        ASSERT_GT(p.width, 0);
        band[g] = p.mean(0.05f, 0.30f, 0.45f, 0.40f);  // the hills on the left, clear of the HUD
    }
    EXPECT_LT(distance(band[0], forestFog), distance(band[0], snowFog)) << band[0];
    EXPECT_LT(distance(band[1], snowFog), distance(band[1], forestFog)) << band[1];
}

// The thermal button turns the warm desert into a cold, dark, blue view.
TEST_F(WindowRun, TheThermalViewChangesThePalette) {
    const AppResult r = play("desert:challenge:4", R"([{"frames": 3}, {"press": "OnObjectiveOk"}, {"frames": 3},
        {"screenshot": "@/plain.png"}, {"press": "Infra_Active"}, {"frames": 3}, {"screenshot": "@/thermal.png"}])");
    ASSERT_EQ(r.code, 0) << r.err;
    const Color plain = load(app.path("plain.png")).mean(0.2f, 0.3f, 0.6f, 0.9f);
    const Color thermal = load(app.path("thermal.png")).mean(0.2f, 0.3f, 0.6f, 0.9f);
    EXPECT_GT(plain.r, plain.b) << plain;
    EXPECT_GT(thermal.b, thermal.g) << thermal;
    EXPECT_LT(thermal.r + thermal.g + thermal.b, plain.r + plain.g + plain.b);
}

// Mean difference of two pictures of one size, 0..3.
float difference(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    return float(sum / (a.rgba.size() / 4) / 255);
}

// Through the scope: the world inside the round lens, black beyond it.
TEST_F(WindowRun, TheScopeViewShowsTheWorldInsideItsMask) {
    const AppResult r = play("forest:easy:0", R"([{"frames": 60}, {"press": "OnObjectiveOk"}, {"wait": 2},
        {"aim": {"tag": "Head", "nearest": true}}, {"scope": "open"}, {"zoom": 2}, {"wait": 1},
        {"aim": {"tag": "Head", "nearest": true}}, {"frames": 2},
        {"expect": {"shooting": {"Zooming": true, "IndexZoom": 2}}},
        {"screenshot": "@/scope.png"}])");
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture p = load(app.path("scope.png"));
    ASSERT_EQ(p.width, 1280);
    const Color left = p.mean(0.0f, 0.3f, 0.15f, 0.7f), lens = p.mean(0.4f, 0.55f, 0.6f, 0.75f);
    EXPECT_LT(left.r + left.g + left.b, 0.05f) << left;
    EXPECT_GT(lens.r + lens.g + lens.b, 0.25f) << lens;
    EXPECT_GT(p.colourCount(), 30);
}

// The last kill: the view leaves the rifle and rides behind the bullet in slow motion.
TEST_F(WindowRun, TheKillCameraRidesTheBulletAndGivesTheViewBack) {
    const AppResult r = play("forest:easy:0", R"([{"frames": 60}, {"press": "OnObjectiveOk"}, {"wait": 2},
        {"aim": {"tag": "Head", "nearest": true}}, {"fire": true}, {"wait": 3},
        {"aim": {"tag": "Head", "nearest": true}}, {"frames": 2}, {"screenshot": "@/before.png"},
        {"fire": true}, {"wait": 7},
        {"expect": {"shooting": {"view": "follow", "bulletInFlight": true}}}, {"screenshot": "@/follow.png"},
        {"wait": 30}, {"expect": {"shooting": {"view": "player", "bulletInFlight": false}, "run": {"KilledAnimal": 2}}},
        {"screenshot": "@/after.png"}])",
                             {"--seed", "2"});  // on this seed a gorilla stands within a sure head shot for the second
    ASSERT_EQ(r.code, 0) << r.err;
    const Picture before = load(app.path("before.png")), follow = load(app.path("follow.png"));
    ASSERT_EQ(follow.width, 1280);
    EXPECT_GT(follow.colourCount(), 30) << "the follow view looks blank";
    EXPECT_GT(difference(before, follow), 0.15f) << "the kill camera shows another view";
}

}  // namespace
}  // namespace orrin::test
