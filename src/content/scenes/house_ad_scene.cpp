#include "content/scenes/house_ad_scene.h"

#include "ads/fullscreen_inters_controller.h"
#include "content/scenes/scene_kit.h"
#include "platform/ui.h"

namespace orrin::content {

void buildHouseAdScene(Runtime& rt, Scene&) {
    GameObject& canvas = rt.createObject("HouseAdCanvas");
    // Over the game's interface and the banners, and nothing under it takes a press.
    canvas.addComponent<SortingLayer>().order = kFullScreenAdLayer;
    Image& back = canvas.addComponent<Image>();
    back.color = Color::fromBytes(0, 0, 0, 235);
    back.rect = {{0, 0}, {1280, 720}};
    // A disabled button with a clear picture (it draws nothing) over the whole screen.
    GameObject& cover = rt.createObject("Cover", &canvas);
    cover.addComponent<Image>().color = Color::fromBytes(0, 0, 0, 0);
    Button& blocker = cover.addComponent<Button>();
    blocker.rect = back.rect;
    blocker.interactable = false;
    GameObject& picture = rt.createObject("Picture", &canvas);
    const UiRect pictureRect{{240, 60}, {800, 600}};
    picture.addComponent<Image>().rect = pictureRect;
    Button& tap = picture.addComponent<Button>();
    tap.rect = pictureRect;
    auto& controller = canvas.addComponent<FullScreen_IntersController>();
    controller.picture = &picture;
    tap.bind(controller, "on_ClickAdButton");
    const UiRect closeRect{{1160, 620}, {100, 80}};
    Button& close = kit::tapArea(rt, "Close", canvas, closeRect, Color::fromBytes(200, 40, 40), controller, "on_CloseButton");
    kit::label(rt, "CloseLabel", close.gameObject(), "X", closeRect, 44);
}

}  // namespace orrin::content
