// The level selection: one panel of level tiles per ground (60 forest, 15 snow, 15
// desert) in a window that scrolls sideways, locks on the closed levels, the highest
// open level glowing, and the loading panel with its bar.
#include <algorithm>
#include <string>

#include "content/scenes/ad_objects.h"
#include "content/scenes/first_run_guidance.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/menu_look.h"
#include "content/scenes/menu_scenes.h"
#include "missions/orrin_game_controller.h"
#include "screens/orrin_levelselection.h"
#include "screens/orrin_levelselection1.h"
#include "screens/orrin_levelselection2.h"
#include "screens/panel_ads.h"

namespace orrin::content {

namespace {

namespace mk = menu;

constexpr UiRect kWindow{{100, 150}, {1080, 450}};
constexpr float kTile = 130, kPitch = 150, kPadding = 20;
constexpr int kRows = 3;

std::string screenTitle() {
    const char* ground = Orrin_Game_Controller::Snow ? "Snow" : Orrin_Game_Controller::Desert ? "Desert" : "Forest";
    return std::string(ground) + " levels - " + (Orrin_Game_Controller::challenge ? "challenge" : "easy");
}

// Level i's tile: its selection mark behind it, the face with the number, child 0 the
// lock (which, tapped, says what opens the level) and child 1 the open level's star.
void levelTile(Runtime& rt, GameObject& content, LevelList& list, int i, UiRect rect) {
    const float x = rect.position.x, y = rect.position.y;
    Image& mark = mk::picture(rt, "Mark" + std::to_string(i), content, {{x - 8, y - 8}, {kTile + 16, kTile + 16}},
                              "ButtonFace", mk::kGold);
    mark.gameObject().setActive(false);
    list.LevelSelectors.emplace_back(&mark.gameObject());

    GameObject& tile = rt.createObject("Level" + std::to_string(i), &content);
    Image& face = tile.addComponent<Image>();
    face.sprite = "LevelTile";
    face.rect = rect;
    Button& b = tile.addComponent<Button>();
    b.rect = rect;
    b.bind(list, "SelectLevel", i);
    GameObject& lock = rt.createObject("Lock", &tile);
    Image& cover = lock.addComponent<Image>();
    cover.sprite = "LevelTile";
    cover.color = {0.25f, 0.25f, 0.25f, 0.85f};
    cover.rect = rect;
    Button& locked = lock.addComponent<Button>();
    locked.rect = rect;
    locked.bind(list, "LockedLevel", i);
    mk::picture(rt, "LockIcon", lock, {{x + 75, y + 75}, {46, 46}}, "IconLock");
    GameObject& open = rt.createObject("Open", &tile);
    mk::picture(rt, "Star", open, {{x + 82, y + 82}, {38, 38}}, "IconStar", mk::kGold);
    mk::label(rt, "Number", tile, std::to_string(i + 1), {{x, y + 10}, {kTile, kTile - 20}}, 48);
    mk::addHighlight(rt, tile, rect, false);
    list.Levels.emplace_back(&tile);
}

// The tiles of one ground's list in their own window, which the list's bar below it,
// a drag and the wheel slide sideways. The bar sits outside the window's mask, so it
// shows and takes the pointer; it hides with the panel.
GameObject& levelPanel(Runtime& rt, GameObject& canvas, std::string name, LevelList& list, int count) {
    GameObject& panel = rt.createObject(std::move(name), &canvas);
    GameObject& window = rt.createObject("Window", &panel);
    window.addComponent<RectMask>().rect = kWindow;
    Image& back = window.addComponent<Image>();
    back.color = {0, 0, 0, 0.35f};
    back.rect = kWindow;
    ScrollRect& scrolled = window.addComponent<ScrollRect>();
    scrolled.rect = kWindow;

    const int columns = (count + kRows - 1) / kRows;
    const float width = (columns - 1) * kPitch + kTile + 2 * kPadding;
    const float left = width < kWindow.size.x ? kWindow.position.x + (kWindow.size.x - width) / 2 : kWindow.position.x;
    GameObject& content = rt.createObject("Content", &window);
    for (int i = 0; i < count; ++i) {
        const float x = left + kPadding + static_cast<float>(i / kRows) * kPitch;
        const float y = kWindow.position.y + kWindow.size.y - (static_cast<float>(i % kRows) + 1) * kPitch + 10;
        levelTile(rt, content, list, i, {{x, y}, {kTile, kTile}});
    }

    Scrollbar& bar = rt.createObject("Scroll", &panel).addComponent<Scrollbar>();
    bar.rect = {{kWindow.position.x, kWindow.position.y - 34}, {kWindow.size.x, 20}};
    bar.size = width <= kWindow.size.x ? 1.0f : kWindow.size.x / width;
    list.scroll = Ref<Scrollbar>(&bar);
    const float travel = std::max(0.0f, width - kWindow.size.x);
    scrolled.bar = Ref<Scrollbar>(&bar);
    scrolled.travel = travel;
    ScrollContent& slide = content.addComponent<ScrollContent>();
    slide.bar = Ref<Scrollbar>(&bar);
    slide.travel = travel;
    return panel;
}

}  // namespace

void buildLevelSelection(Runtime& rt, Scene&) {
    const mk::MenuBase base = mk::buildMenuBase(rt, screenTitle());
    GameObject& canvas = *base.canvas;

    GameObject& lists = rt.createObject("LevelLists", &canvas);
    auto& forest = rt.createObject("ForestList", &lists).addComponent<Orrin_LevelSelection>();
    auto& snow = rt.createObject("SnowList", &lists).addComponent<Orrin_LevelSelection1>();
    auto& desert = rt.createObject("DesertList", &lists).addComponent<Orrin_LevelSelection2>();

    snow.Mission1Levels = Ref<GameObject>(&levelPanel(rt, canvas, "Mission1Levels", forest, 60));
    snow.Mission2Levels = Ref<GameObject>(&levelPanel(rt, canvas, "Mission2Levels", snow, 15));
    snow.Mission3Levels = Ref<GameObject>(&levelPanel(rt, canvas, "Mission3Levels", desert, 15));

    Button& back = mk::button(rt, "Back", canvas, {{40, 30}, {220, 80}}, {"Back", "IconBack", mk::kSlate, 30}, forest,
                              "Backtomain");
    // Every ground's levels start from the forest list's start button.
    Button& start = mk::button(rt, "Start", canvas, {{1020, 30}, {220, 80}}, {"Hunt", "IconPlay", mk::kAccent, 32}, forest,
                               "Start_Game");
    start.gameObject().setActive(false);
    addFirstTimeHands(rt, canvas, {&start.gameObject()});
    for (LevelList* list : {static_cast<LevelList*>(&forest), static_cast<LevelList*>(&snow), static_cast<LevelList*>(&desert)}) {
        list->BackMain = Ref<GameObject>(&back.gameObject());
        list->Start_button = Ref<Button>(&start);
    }

    // A tap on a locked tile says which win opens it.
    GameObject& lockedAlert = mk::alert(rt, canvas, "LockedLevelAlert", "", forest, "LockedAlertOff");
    Text* message = lockedAlert.transform().find("Message")->getComponent<Text>();
    for (LevelList* list : {static_cast<LevelList*>(&forest), static_cast<LevelList*>(&snow), static_cast<LevelList*>(&desert)}) {
        list->LockedAlert = Ref<GameObject>(&lockedAlert);
        list->LockedMessage = Ref<Text>(message);
    }

    // A house-ad icon between Back and Hunt, made before the loading panel so that covers it.
    addHouseAdIcon(rt, canvas, {{595, 20}, {90, 90}});

    GameObject& loading = mk::modal(rt, "Loading", canvas, {{240, 230}, {800, 260}});
    mk::label(rt, "LoadingTitle", loading, "Heading out to the hunt...", {{240, 400}, {800, 70}}, 36);
    Slider& bar = rt.createObject("LoadingBar", &loading).addComponent<Slider>();
    bar.rect = {{300, 320}, {680, 44}};
    bar.interactable = false;
    mk::picture(rt, "Track", bar.gameObject(), bar.rect, "ButtonFace", Color::fromBytes(50, 56, 54));
    Image& fill = mk::picture(rt, "Fill", bar.gameObject(), bar.rect, "ButtonFace", mk::kAccent);
    fill.setFill(0);
    fill.gameObject().addComponent<SliderFill>().slider = Ref<Slider>(&bar);
    forest.loadingBar = Ref<GameObject>(&bar.gameObject());
    forest.loadingText = Ref<Text>(&mk::label(rt, "LoadingPercent", loading, "0%", {{240, 250}, {800, 60}}, 34,
                                              Text::Align::Center, mk::kGold));
    forest.loading = Ref<GameObject>(&loading);
    mk::bindBackKey(rt, canvas, forest, "Backtomain");
    addLevelSelectionAdObjects(rt);
    // After the trigger that sets the time scale back to 1, so an ad it opens keeps the
    // game standing still behind it.
    rt.createObject("LevelSelectionAd", &canvas).addComponent<onenableLSelection>().isInterstitial = true;
}

}  // namespace orrin::content
