#include "content/scenes/splash_scene.h"

#include <algorithm>

#include "ads/start_imagecontroller.h"
#include "content/art/palette.h"
#include "content/models/backdrop.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/scene_kit.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace orrin::content {

namespace {

// The animations behind the splash picture's triggers: "fadeout" fades the dark out and
// the picture in, "fadein" fades back to the dark; 1.5 s of real time each.
class SplashFader : public Component {
public:
    float alpha = 0;
    float target = 0;
    void update() override {
        Animator* a = getComponent<Animator>();
        if (a && a->consumeTrigger("fadeout")) target = 1;
        if (a && a->consumeTrigger("fadein")) target = 0;
        const float step = runtime().time().unscaledDeltaTime / 1.5f;
        alpha = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
        if (Image* picture = getComponent<Image>()) picture->color.a = alpha;
    }
};

// The loading bar under the pictures: full when the main menu loads, 13 s in.
class SplashLoadingBar : public Component {
public:
    void update() override {
        if (Slider* s = getComponent<Slider>()) s->setValue(s->value() + runtime().time().unscaledDeltaTime / 13.0f);
    }
};

}  // namespace

void buildSplash(Runtime& rt, Scene&) {
    GameObject& camera = rt.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    models::buildMenuBackdrop(rt, camera, "Splash");

    GameObject& canvas = rt.createObject("Canvas");
    kit::label(rt, "Title", canvas, "ORRIN SNIPER HUNT", {{140, 560}, {1000, 100}}, 64);

    // The controller sits on the object tagged "Player": the ad configuration finds
    // it there to show the banner placeholder.
    GameObject& splash = rt.createObject("StartImage", &canvas);
    splash.setTag("Player");
    auto& controller = splash.addComponent<StartImagecontroller>();
    // The company's mark, then the game's reticle: built-in pictures, white on clear.
    controller.GameImg = "Reticle0";

    GameObject& picture = rt.createObject("Picture", &canvas);
    Image& image = picture.addComponent<Image>();
    image.sprite = "IconScope";
    image.rect = {{490, 200}, {300, 300}};
    image.color.a = 0;
    picture.addComponent<Animator>();
    picture.addComponent<SplashFader>();
    picture.setActive(false);
    controller.startimage = &picture;

    GameObject& loader = rt.createObject("AddLoder", &canvas);
    Slider& bar = loader.addComponent<Slider>();
    bar.interactable = false;
    bar.rect = {{340, 90}, {600, 24}};
    loader.addComponent<SplashLoadingBar>();
    kit::label(rt, "Loading", loader, "Loading...", {{340, 120}, {600, 40}}, 26);
    loader.setActive(false);
    controller.AddLoder = &loader;

    GameObject& consent = rt.createObject("PrivacyPanel", &canvas);
    Image& panel = consent.addComponent<Image>();
    panel.color = palette::kPanel;
    panel.rect = {{240, 120}, {800, 380}};
    kit::label(rt, "Heading", consent, "Your privacy", {{280, 420}, {720, 60}}, 40);
    kit::label(rt, "Body", consent, "This game shows ads. Agree to continue; read how ads use data in our privacy policy.",
               {{280, 300}, {720, 100}}, 24);
    menu::button(rt, "Agree", consent, {{660, 160}, {320, 80}}, {"I agree", "", palette::kAccent, 30}, controller,
                 "On_AgreeButton");
    menu::button(rt, "Privacy", consent, {{300, 160}, {320, 80}}, {"Privacy policy", "", palette::kSlate, 30}, controller,
                 "On_PrivacyButton");
    controller.PrivacyObj = &consent;

    GameObject& nativeBan = rt.createObject("NativeBan", &canvas);
    Image& strip = nativeBan.addComponent<Image>();
    strip.color = palette::kPanel;
    strip.rect = {{0, 0}, {1280, 60}};
    nativeBan.setActive(false);
    controller.NativeBan = &nativeBan;
}

}  // namespace orrin::content
