// The test ad network's creatives in the real window: the banner strip at the top, the
// full-screen test ad with its close button, and Escape closing it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "ads/reader_xml_controller.h"
#include "app_harness.h"
#include "content/scenes/ad_objects.h"
#include "content/scenes/scene_registry.h"

namespace orrin::test {
namespace {

// The box is given in fractions of the picture, 0,0 at the top left, and the means come back as 0
// to 1. In a picture 1280 wide, 0.1 to 0.5 covers columns 128 to 639. The box must hold at least
// one pixel, as the sums are divided by the count. A file that does not load gives a default
// Color.
Color meanOf(const std::string& file, float x0, float y0, float x1, float y1) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!data) return {};
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x, ++count)
            for (int c = 0; c < 3; ++c) sum[c] += data[(std::size_t(y) * w + x) * 3 + c];
    stbi_image_free(data);
    return {float(sum[0] / count / 255), float(sum[1] / count / 255), float(sum[2] / count / 255), 1};
}

// A screen with the ad caller (as the configuration would make it) and a button that
// asks for the level-selection interstitial.
void buildAdScreen(Runtime& rt, Scene&) {
    GameObject& camera = rt.createObject("Main Camera");
    camera.addComponent<Camera>().clearFlags = Camera::Clear::SolidColor;
    auto& config = rt.createDetached<ReaderXMLController>();
    config.applyElement(XmlElement{"ADDIDs", {}, {}});
    config.add_adorderHandler(0, "admob");
    // The button below is bound to the component of this new instance, not to the template's.
    GameObject& caller = rt.instantiate(*content::buildAdTemplates(rt).caller);
    Button& ask = rt.createObject("Ask").addComponent<Button>();
    ask.rect = {{540, 300}, {200, 80}};
    // The script presses the button by this same method name.
    ask.bind(*caller.getComponent<Adscaller>(), "on_levelselection");
}

TEST(WindowAds, BannerAndFullScreenTestAdAreDrawnAndEscapeCloses) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    AppHarness app;
    app.writeFile("script.json", R"([{"wait": 2}, {"screenshot": "@/banner.png"},
        {"press": "on_levelselection"}, {"frames": 3}, {"screenshot": "@/ad.png"},
        {"key": "Escape"}, {"frames": 3}, {"screenshot": "@/closed.png"}])");
    std::string steps;
    {
        // The inner block closes the file before it is written again below with the real folder in
        // place of "@".
        std::ifstream in(app.path("script.json"));
        steps.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (std::size_t at; (at = steps.find('@')) != std::string::npos;) steps.replace(at, 1, app.dir().string());
    app.writeFile("script.json", steps);
    app::AppSetup setup;
    // The game's own scenes are registered as usual and AdScreen is added to them, so that
    // --start-scene can name it.
    setup.registerScenes = [](Runtime& rt) {
        content::registerScenes(rt);
        rt.registerScene({"AdScreen", buildAdScreen, nullptr});
    };
    const AppResult r = app.runRaw({"--data-dir", app.dir().string(), "--start-scene", "AdScreen", "--script",
                                    app.path("script.json")},
                                   setup);
    ASSERT_EQ(r.code, 0) << r.err;
    // Yellow means strong red and green with little blue. The gap asked for between red and blue
    // rules out a white or grey strip.
    const Color strip = meanOf(app.path("banner.png"), 0.1f, 0.0f, 0.9f, 0.05f);
    EXPECT_GT(strip.r, 0.65f) << "a yellow banner strip along the top";
    EXPECT_GT(strip.g, 0.55f);
    EXPECT_LT(strip.b, 0.4f);
    EXPECT_GT(strip.r, strip.b + 0.3f);
    const Color screen = meanOf(app.path("ad.png"), 0.1f, 0.3f, 0.5f, 0.6f);
    EXPECT_GT(screen.b, screen.r) << "the full-screen test ad covers the screen";
    const Color close = meanOf(app.path("ad.png"), 0.9f, 0.04f, 0.97f, 0.12f);
    EXPECT_GT(close.r, 0.6f) << "its red close button at the top right";
    EXPECT_LT(close.g, 0.3f);
    // The same box as in the ad picture, so the change in red and blue together can only come from
    // what is drawn there after Escape.
    const Color after = meanOf(app.path("closed.png"), 0.1f, 0.3f, 0.5f, 0.6f);
    EXPECT_GT(std::abs(after.b - screen.b) + std::abs(after.r - screen.r), 0.05f) << "Escape closed it";
}

}  // namespace
}  // namespace orrin::test
