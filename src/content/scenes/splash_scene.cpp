#include "content/scenes/splash_scene.h"

#include <algorithm>

#include "ads/start_imagecontroller.h"
#include "content/models/backdrop.h"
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

Text& text(Runtime& rt, GameObject& parent, const char* name, const char* value, UiRect rect, int size) {
    Text& t = rt.createObject(name, &parent).addComponent<Text>();
    t.text = value;
    t.rect = rect;
    t.fontSize = size;
    return t;
}

Button& button(Runtime& rt, GameObject& parent, const char* name, const char* label, UiRect rect, Color color,
               Component& target, const char* op) {
    GameObject& o = rt.createObject(name, &parent);
    Image& face = o.addComponent<Image>();
    face.color = color;
    face.rect = rect;
    Button& b = o.addComponent<Button>();
    b.rect = rect;
    b.bind(target, op);
    text(rt, o, (std::string(name) + "Label").c_str(), label, rect, 30);
    return b;
}

}  // namespace

void buildSplash(Runtime& rt, Scene&) {
    GameObject& camera = rt.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    models::buildMenuBackdrop(rt, camera, "Splash");

    GameObject& canvas = rt.createObject("Canvas");
    text(rt, canvas, "Title", "ORRIN SNIPER HUNT", {{140, 560}, {1000, 100}}, 64);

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
    text(rt, loader, "Loading", "Loading...", {{340, 120}, {600, 40}}, 26);
    loader.setActive(false);
    controller.AddLoder = &loader;

    GameObject& consent = rt.createObject("PrivacyPanel", &canvas);
    Image& panel = consent.addComponent<Image>();
    panel.color = Color::fromBytes(16, 22, 18, 230);
    panel.rect = {{240, 120}, {800, 380}};
    text(rt, consent, "Heading", "Your privacy", {{280, 420}, {720, 60}}, 40);
    text(rt, consent, "Body", "This game shows ads. Agree to continue; read how ads use data in our privacy policy.",
         {{280, 300}, {720, 100}}, 24);
    button(rt, consent, "Agree", "I agree", {{660, 160}, {320, 80}}, Color::fromBytes(240, 140, 30), controller,
           "On_AgreeButton");
    button(rt, consent, "Privacy", "Privacy policy", {{300, 160}, {320, 80}}, Color::fromBytes(40, 60, 48), controller,
           "On_PrivacyButton");
    controller.PrivacyObj = &consent;

    GameObject& nativeBan = rt.createObject("NativeBan", &canvas);
    Image& strip = nativeBan.addComponent<Image>();
    strip.color = Color::fromBytes(20, 28, 22, 200);
    strip.rect = {{0, 0}, {1280, 60}};
    nativeBan.setActive(false);
    controller.NativeBan = &nativeBan;
}

}  // namespace orrin::content
