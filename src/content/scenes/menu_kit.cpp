/*
 * Builds the common parts of the menu screens with absolute coordinates, y growing upwards.
 * buildMenuBase comes first in a scene: it makes the camera, the sounds and the canvas, and
 * returns pointers to which the scene attaches its own widgets. The other helpers add children or
 * components to an object the caller passes in, and alert is put together from modal, label and
 * button. Input is wired by a target component plus an operation name, so a wrong name is not
 * caught by the compiler.
 */
#include "content/scenes/menu_kit.h"

#include <algorithm>

#include "content/art/menu_sounds.h"
#include "content/models/backdrop.h"
#include "content/scenes/menu_look.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "screens/back_key.h"
#include "screens/shining_item.h"

namespace orrin::content::menu {

namespace {
// The header hangs from the top edge, so the bar spans y 648 to 720.
constexpr float kHeaderHeight = 72;
constexpr float kLookAhead = 20;
}  // namespace

MenuBase buildMenuBase(Runtime& rt, std::string_view title) {
    MenuBase base;
    GameObject& camera = rt.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.addComponent<AudioListener>();
    // The drift target below is read from the camera's pose as it stands after this call, so
    // anything that moves the camera has to come before that line. With a target 20 units ahead,
    // the default swing of 6 degrees shifts the camera sideways by about 20 x sin 6 = 2.1 units.
    models::buildMenuBackdrop(rt, camera, title);
    DriftingCamera& drift = camera.addComponent<DriftingCamera>();
    drift.target = camera.transform().position() + camera.transform().forward() * kLookAhead;
    base.camera = &camera;

    AudioSource& clickSound = rt.createObject("ButtonClickSound").addComponent<AudioSource>();
    clickSound.clip = clickClip();
    AudioSource& music = rt.createObject("Game Music").addComponent<AudioSource>();
    music.clip = menuMusicClip();
    music.group = AudioSource::Group::Music;
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.5f;

    GameObject& canvas = rt.createObject("Canvas");
    base.canvas = &canvas;
    GameObject& header = rt.createObject("Header", &canvas);
    header.addComponent<SafeAreaTop>();  // below a top banner while one shows
    Image& bar = header.addComponent<Image>();
    bar.color = kPanel;
    bar.rect = {{0, 720 - kHeaderHeight}, {1280, kHeaderHeight}};
    label(rt, "Title", header, std::string(title), {{40, 720 - kHeaderHeight}, {760, kHeaderHeight}}, 38, Text::Align::Left);
    // The 44 pixel icon is centred in the 72 pixel bar: 14 + 44 + 14.
    addShine(picture(rt, "CoinIcon", header, {{1040, 720 - kHeaderHeight + 14}, {44, 44}}, "IconCoin").gameObject());
    base.coins = &label(rt, "Coins", header, "$ 0", {{1092, 720 - kHeaderHeight}, {170, kHeaderHeight}}, 32,
                        Text::Align::Left, kGold);
    // The "$ 0" above is only a first text; CoinLabel overwrites it on every update.
    base.coins->gameObject().addComponent<CoinLabel>();
    return base;
}

Button& button(Runtime& rt, std::string name, GameObject& parent, UiRect rect, const ButtonLook& look, Component& target,
               std::string op, OpArg arg) {
    // The name is copied, not moved, because the names of the icon and the label are derived from
    // it further down.
    GameObject& object = rt.createObject(name, &parent);
    Image& face = object.addComponent<Image>();
    face.sprite = "ButtonFace";
    face.color = look.face;
    face.rect = rect;
    Button& b = object.addComponent<Button>();
    b.rect = rect;
    b.bind(target, std::move(op), std::move(arg));
    // The two factors centre the icon vertically, since 0.58 + 2 x 0.21 = 1. A button 80 high gets
    // an icon of 46.4 with 16.8 above and below it.
    const float iconSize = rect.size.y * 0.58f, pad = rect.size.y * 0.21f;
    if (!look.icon.empty()) {
        const float x = look.text.empty() ? rect.position.x + (rect.size.x - iconSize) / 2 : rect.position.x + pad * 1.5f;
        picture(rt, name + "Icon", object, {{x, rect.position.y + pad}, {iconSize, iconSize}}, look.icon);
    }
    if (!look.text.empty()) {
        // With an icon, the label box gives up the left part: a 200 x 80 button indents it by 46.4
        // + 16.8 = 63.2 and leaves 136.8 for the text. Without one, the label has the whole face.
        const float indent = look.icon.empty() ? 0 : iconSize + pad;
        label(rt, name + "Label", object, look.text,
              {{rect.position.x + indent, rect.position.y}, {rect.size.x - indent, rect.size.y}}, look.fontSize);
    }
    return b;
}

GameObject& modal(Runtime& rt, std::string name, GameObject& parent, UiRect box, bool shown) {
    GameObject& root = rt.createObject(std::move(name), &parent);
    // The dim layer covers what is below, so a click beside the panel does not reach
    // the screen. It is a disabled button, drawn at half its alpha.
    GameObject& dimLayer = rt.createObject("Dim", &root);
    Image& dim = dimLayer.addComponent<Image>();
    dim.color = {0, 0, 0, 1};
    dim.rect = {{0, 0}, {1280, 720}};
    Button& blocker = dimLayer.addComponent<Button>();
    blocker.rect = dim.rect;
    blocker.interactable = false;
    Image& panel = rt.createObject("Box", &root).addComponent<Image>();
    panel.sprite = "PanelFace";
    panel.color = palette::kBox;
    panel.rect = box;
    // What the caller later adds under this root is hidden and shown with it. Those children use
    // screen coordinates, not positions relative to `box`.
    if (!shown) root.setActive(false);
    return root;
}

void addShine(GameObject& pictureObject) {
    ShiningItem& shine = pictureObject.addComponent<ShiningItem>();
    shine.Min = -0.4f;
    shine.Max = 1.4f;
    shine.width = 0.16f;
    shine.shiningTime = 1.2f;
}

GameObject& alert(Runtime& rt, GameObject& canvas, std::string name, std::string text, Component& target, std::string op) {
    // modal's default keeps the panel hidden. The OK button spans x 540 to 740, centred in a box
    // from 340 to 940.
    GameObject& panel = modal(rt, std::move(name), canvas, {{340, 230}, {600, 260}});
    label(rt, "Message", panel, std::move(text), {{360, 370}, {560, 90}}, 26);
    button(rt, "Ok", panel, {{540, 260}, {200, 80}}, {"OK", "IconCheck", kGreen, 30}, target, std::move(op));
    return panel;
}

void bindBackKey(Runtime& rt, GameObject& parent, Component& target, std::string op) {
    BackKey& key = rt.createObject("BackKey", &parent).addComponent<BackKey>();
    key.onBack = Binding{Ref<Component>(&target), std::move(op), {}};
}

void addHighlight(Runtime& rt, GameObject& buttonObject, UiRect rect, bool animating) {
    // The halo sticks out by 14% of the button's height, at most 26 pixels: 11.2 for a height of
    // 80, but 26 instead of 46.2 for 330.
    const float grow = std::min(rect.size.y * 0.14f, 26.0f);
    Image& halo = picture(rt, buttonObject.name() + "Glow", buttonObject,
                          {{rect.position.x - grow, rect.position.y - grow}, {rect.size.x + 2 * grow, rect.size.y + 2 * grow}},
                          "Glow", {1, 0.85f, 0.35f, 0});
    // The Animator serves as the on/off switch: HighlightPulse reads its enabled state on each
    // update and sets the halo's alpha, which starts at 0.
    buttonObject.addComponent<Animator>().setEnabled(animating);
    buttonObject.addComponent<HighlightPulse>().glow = Ref<Image>(&halo);
}

}  // namespace orrin::content::menu
