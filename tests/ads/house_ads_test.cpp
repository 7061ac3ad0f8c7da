// House ads: the loader's two chains and the picture cache, the rotating icon with
// its cross, the full-screen house ad and the panel slide.
#include <stb/stb_image_write.h>

#include "ad_caller_fixture.h"
#include "adconfig/config_server.h"
#include "ads/adicon_loader.h"
#include "ads/adicon_shower.h"
#include "ads/fullscreen_inters_controller.h"
#include "ads/tweensadss.h"
#include "content/scenes/house_ad_scene.h"
#include "screens/back_key.h"
#include "state/scene_names.h"

namespace orrin::test {
namespace {

// An 8 x 8 picture with all four channels set to `shade`. Equal shades give equal bytes, so a test
// can compare a cached file with a fresh call.
std::string png(unsigned char shade) {
    std::string out;
    std::vector<unsigned char> pixels(8 * 8 * 4, shade);
    // stb hands over the encoded bytes through this callback, possibly in pieces, so they are
    // appended. `ctx` is the address of `out`, and the last argument is the row length: 8 pixels
    // of 4 bytes.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, 8, 8, 4, pixels.data(), 8 * 4);
    return out;
}

class HouseAdsTest : public AdCallerTest {
protected:
    // Puts the shared AdIDs state where a completed configuration chain would leave it, so the
    // tests start at the loader and need no configuration files.
    HouseAdsTest() {
        // An entry's picture is served at its folder address; the last segment names the app.
        writeFile(site() / "icons" / "one", png(10));
        writeFile(site() / "icons" / "two", png(20));
        writeFile(site() / "full" / "three", png(30));
        server = std::make_unique<adconfig::ConfigServer>(site());
        server->start();
        AdIDs::checkAdIcon = true;
        AdIDs::is_ParsingDone = true;
        // The keys become part of the cached name: "com.one" with "#icon" is stored as
        // com.one#icon.png. They keep an icon and a full-screen picture of one app apart.
        AdIDs::icon_linkKey = "#icon";
        AdIDs::fullinters_linkKey = "%fulladd";
        // The order counts: the loader goes through the list from the front and stops at a
        // failure.
        AdIDs::Iconlist = {server->address("icons/one/com.one.png"), server->address("icons/two/com.two.png")};
        AdIDs::FullInst_list = {server->address("full/three/com.three.png")};
    }
    std::filesystem::path site() const { return dir.path() / "site"; }
    std::filesystem::path cached(const std::string& name) const { return folders.persistent / name; }
    // Runs the loader until both outcomes are known. The first wait ends with whichever chain
    // completes first; the second waits for the icons, which end either with icon_iterate or,
    // after a failure, with the log line alone.
    void runLoader() {
        rt.instantiate(*templates.iconLoader);
        ASSERT_TRUE(framesUntil([] { return AdIDs::icon_iterate || AdIDs::fullinters_iterate; }));
        ASSERT_TRUE(framesUntil([&] { return AdIDs::icon_iterate || logged("Icon not find."); }));
        // Leaves time for the loader object to be removed before a test looks for it.
        frames(2);
    }
    // Clears only the progress flags. The lists and the files on disk stay, which is what lets a
    // second run be served from the cache.
    void resetFlags() {
        AdIDs::icon_firstload = AdIDs::icon_iterate = AdIDs::fullinters_firstload = AdIDs::fullinters_iterate = false;
    }
    std::unique_ptr<adconfig::ConfigServer> server;
};

// The second run has no server behind it, so a single request would fail and leave the line that
// the last check rules out.
TEST_F(HouseAdsTest, LoaderFillsTheCacheOnceAndASecondRunFetchesNothing) {
    runLoader();
    EXPECT_TRUE(AdIDs::icon_firstload && AdIDs::icon_iterate && AdIDs::fullinters_firstload && AdIDs::fullinters_iterate);
    EXPECT_TRUE(std::filesystem::exists(cached("com.one#icon.png")));
    EXPECT_TRUE(std::filesystem::exists(cached("com.two#icon.png")));
    EXPECT_TRUE(std::filesystem::exists(cached("com.three%fulladd.png")));
    EXPECT_EQ(rt.findObjectOfType<AdIcon_Loader>(true), nullptr) << "the loader goes once the icons are done";

    server.reset();  // no network: the cache alone serves the second run
    resetFlags();
    runLoader();
    EXPECT_TRUE(AdIDs::icon_firstload && AdIDs::icon_iterate && AdIDs::fullinters_firstload);
    EXPECT_FALSE(logged("Icon not find."));
}

TEST_F(HouseAdsTest, AFailedFirstIconStopsTheChainAndNoIconShows) {
    // The list is now gone, one, two. The full-screen chain has no bad entry and still completes,
    // which is what carries runLoader past its first wait.
    AdIDs::Iconlist.insert(AdIDs::Iconlist.begin(), server->address("icons/gone/com.gone.png"));
    runLoader();
    EXPECT_TRUE(logged("Icon not find."));
    EXPECT_FALSE(AdIDs::icon_firstload);
    EXPECT_FALSE(std::filesystem::exists(cached("com.one#icon.png"))) << "later entries are not fetched";
    GameObject& menu = rt.createObject("Menu");
    GameObject& icon = content::addHouseAdIcon(rt, menu, {{0, 0}, {100, 100}});
    frames(1);
    EXPECT_FALSE(icon.getComponent<Image>()->enabled()) << "no picture is ready";
}

// Covers both ways in: bytes already in the cache that are no picture, and a reply from the server
// that is none.
TEST_F(HouseAdsTest, DamagedOrFakePicturesAreNeverCached) {
    writeFile(cached("com.one#icon.png"), "not a picture");
    writeFile(site() / "icons" / "two", "<html>not a picture either</html>");
    runLoader();
    // The file is compared byte for byte with what the server holds, so it has to be read in
    // binary mode.
    EXPECT_EQ(png(10), [&] {
        std::ifstream in(cached("com.one#icon.png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }()) << "a damaged cached file is fetched again";
    EXPECT_TRUE(logged("Icon not find."));
    EXPECT_FALSE(std::filesystem::exists(cached("com.two#icon.png")));
    // A refused download must leave neither the final file nor a .part file beside it.
    EXPECT_FALSE(std::filesystem::exists(cached("com.two#icon.png.part")));
}

TEST_F(HouseAdsTest, IconRotatesAndItsCrossHidesItForTenSeconds) {
    runLoader();
    GameObject& menu = rt.createObject("Menu");
    GameObject& icon = content::addHouseAdIcon(rt, menu, {{0, 0}, {100, 100}});
    auto* shower = icon.getComponent<AdIcon_Shower>();
    frames(1);
    Image* view = icon.getComponent<Image>();
    ASSERT_TRUE(view->enabled());
    ASSERT_TRUE(view->texture);
    // The texture keeps the picture's own 8 pixels and is not enlarged to the 100 of the icon's
    // rectangle.
    EXPECT_EQ(view->texture->width, 8);
    std::set<std::string> shown{shower->temp_iconurl};
    // At most 1,800 frames, 30 seconds of play. The set already holds the first address, so the
    // loop ends as soon as a different one is shown.
    for (int i = 0; i < 60 * 30 && shown.size() < 2; ++i) {
        frames(1);
        shown.insert(shower->temp_iconurl);
    }
    EXPECT_EQ(shown.size(), 2u) << "the icon rotates through the list";

    shower->OnCrossbtn();
    EXPECT_FALSE(icon.activeSelf());
    // 540 frames are 9 seconds, still hidden. The 65 that follow make 605, just past the 600
    // frames of the ten seconds.
    frames(60 * 9);
    EXPECT_FALSE(icon.activeSelf());
    frames(65);
    EXPECT_TRUE(icon.activeSelf()) << "back after 10 s";
    shower->on_Icon_Click();
    ASSERT_FALSE(opener.opened.empty());
    // Only the start of the address is compared, because which of the two apps is on show depends
    // on how far the rotation has come.
    EXPECT_EQ(opener.opened.back().rfind(settings.storePagePrefix + "com.", 0), 0u);

    AdIDs::Check_AB = false;
    // The banner flag takes effect when the icon is switched on, so it is turned off and on again;
    // it must hide itself within that call, with no frame in between.
    icon.setActive(false);
    icon.setActive(true);
    EXPECT_FALSE(icon.activeSelf()) << "an icon with a cross hides while banners are off";
}

// The menu under the house ad: counts its back key.
class MenuBack : public Component {
public:
    // Registers the method under the name "Back", by which the menu's onBack entry refers to it.
    MenuBack() { op("Back", &MenuBack::back); }
    void back() { ++backs; }
    int backs = 0;
};

// The house ad is loaded on top of the menu, so two back-key handlers exist at once and the key
// must reach only the upper one.
TEST_F(HouseAdsTest, FullScreenHouseAdShowsTheCachedPictureAndClosesOnTheBackKey) {
    runLoader();
    rt.registerScene({"Menu", [](Runtime& r, Scene&) {
                          GameObject& menu = r.createObject("Menu");
                          menu.addComponent<BackKey>().onBack = {&menu.addComponent<MenuBack>(), "Back", {}};
                      }, nullptr});
    rt.registerScene({std::string(scenes::kFullScreenHouseAd), content::buildHouseAdScene, nullptr});
    rt.loadSceneNow("Menu");
    rt.loadScene(scenes::kFullScreenHouseAd, LoadMode::Additive);
    frames(2);
    GameObject* picture = rt.find("HouseAdCanvas/Picture");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->getComponent<Image>()->enabled());
    EXPECT_EQ(rt.findObjectOfType<FullScreen_IntersController>()->temp_addpackage, "com.three");
    // The reference stays good through the test because closing the additive scene leaves the menu
    // loaded.
    MenuBack& menu = *rt.findObjectOfType<MenuBack>();
    rt.input().queuePress("Escape");
    frames(1);
    // The key has to be released before the next queued Escape can count as a new press.
    rt.input().queueRelease("Escape");
    frames(2);
    EXPECT_EQ(rt.find("HouseAdCanvas"), nullptr) << "the back key closes the house ad";
    EXPECT_EQ(rt.activeScene()->name(), "Menu");
    EXPECT_EQ(menu.backs, 0) << "and does nothing else";
    rt.input().queuePress("Escape");
    frames(1);
    EXPECT_EQ(menu.backs, 1) << "the next press is the menu's";

    AdIDs::is_ParsingDone = false;
    rt.loadScene(scenes::kFullScreenHouseAd, LoadMode::Additive);
    frames(2);
    EXPECT_EQ(rt.find("HouseAdCanvas"), nullptr) << "an incomplete configuration closes it at once";
}

// The screen draws by the elements' rectangles: they slide with the panel, its
// children's too, and are back in place when it ends or is closed half-way.
TEST_F(HouseAdsTest, PanelSlidesInFromTheLeftInRealTime) {
    GameObject& panel = rt.createObject("Panel");
    // The panel is switched off while it is put together, so that the slide starts from the later
    // setActive(true) with rectangles and direction already set.
    panel.setActive(false);
    Image& face = panel.addComponent<Image>();
    face.rect = {{300, 200}, {400, 300}};
    Button& ok = rt.createObject("Ok", &panel).addComponent<Button>();
    ok.rect = {{450, 220}, {100, 50}};
    auto& slide = panel.addComponent<tweensadss>();
    slide.buttonTween = Tweenbuttons::slideToLeftSide;
    rt.setTimeScale(0);  // behind a pause: the slide still runs
    panel.setActive(true);
    // The slide starts 1,000 to the left and takes the rectangles along: 300 - 1000 = -700 for the
    // panel, 450 - 1000 = -550 for the button. No frame has run yet.
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -1000);
    EXPECT_FLOAT_EQ(face.rect.position.x, -700);
    EXPECT_FLOAT_EQ(ok.rect.position.x, -550);
    frames(30);
    EXPECT_GT(panel.transform().localPosition.x, -1000);
    // Half-way the rectangle must equal its resting place plus the current offset, whatever the
    // curve of the slide.
    EXPECT_FLOAT_EQ(face.rect.position.x, 300 + panel.transform().localPosition.x);
    // 62 frames in all, a little over one second, by which the slide has to be over.
    frames(32);
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(face.rect.position.x, 300);
    EXPECT_FLOAT_EQ(ok.rect.position.x, 450);
    EXPECT_FLOAT_EQ(ok.rect.position.y, 220);

    panel.setActive(false);
    panel.setActive(true);
    frames(10);
    panel.setActive(false);
    EXPECT_FLOAT_EQ(face.rect.position.x, 300) << "closed half-way: back in place";
    EXPECT_FLOAT_EQ(ok.rect.position.x, 450);
    // Runs well beyond the time the stopped slide would have needed to finish.
    frames(60);
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, 0) << "the stopped slide does not move it later";
}

}  // namespace
}  // namespace orrin::test
