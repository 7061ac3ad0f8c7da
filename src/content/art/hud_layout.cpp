#include "content/art/hud_layout.h"

#include <optional>
#include <string_view>

#include "content/art/palette.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content {

namespace {

using palette::kAccent;
using palette::kBacking;
using palette::kGold;
using palette::kInk;
using palette::kPanel;

// One element: its path under the canvas, its place, and how its text and backing look.
struct Slot {
    const char* path = "";
    UiRect rect{};
    int fontSize = 0;  // 0: not a text
    Color color = kInk;
    Text::Align align = Text::Align::Center;
    std::optional<Color> backing = std::nullopt;  // the colour of the image on the element's own object (added if none)
    const char* sprite = nullptr;
    bool topRow = false;  // moves below a top banner while one shows (SafeAreaTop)
};

const Slot kSlots[] = {
    {.path = "ObjectivePanel", .rect = {{240, 190}, {800, 340}}, .backing = kPanel},
    {.path = "ObjectivePanel/ObjectiveText", .rect = {{280, 300}, {720, 190}}, .fontSize = 30, .align = Text::Align::Left},
    {.path = "ObjectivePanel/OkButton", .rect = {{540, 215}, {200, 64}}, .backing = kAccent},
    {.path = "MissionClock", .rect = {{560, 648}, {160, 52}}, .backing = kBacking, .topRow = true},
    {.path = "MissionClock/timerText", .rect = {{560, 648}, {160, 52}}, .fontSize = 38},
    // Above the failure panel it opens with, under the clock.
    {.path = "MissionClock/Timeup", .rect = {{340, 556}, {600, 84}}, .backing = kPanel},
    {.path = "HuntedAnimal", .rect = {{24, 560}, {170, 46}}, .fontSize = 34, .align = Text::Align::Left},
    {.path = "Cash", .rect = {{960, 652}, {190, 46}}, .fontSize = 30, .color = kGold, .align = Text::Align::Right,
     .topRow = true},
    {.path = "killedEnemies", .rect = {{24, 506}, {170, 40}}, .fontSize = 24},
    {.path = "CheckpointHighlight/lastcheckpointtext", .rect = {{290, 430}, {700, 70}}, .fontSize = 40, .color = kGold},
    {.path = "InfraredBtn", .rect = {{36, 300}, {130, 130}}, .backing = Color::white(), .sprite = "IconThermal"},
    {.path = "InfraredBtn/infraimg", .rect = {{36, 282}, {130, 12}}, .backing = kAccent},
    {.path = "Fade", .rect = {{0, 0}, {1280, 720}}},
    // The shooting rig's elements, placed as the rig makes them. The three scopes share
    // one entry ("Scope" stands for Scope0-2), as do the hit banner's zone markers.
    {.path = "Crosshair", .rect = {{612, 332}, {56, 56}}},
    {.path = "Scope", .rect = {{280, 0}, {720, 720}}},
    {.path = "Scope/ScopeMask", .rect = {{280, 0}, {720, 720}}},
    {.path = "Scope/ScopeLeft", .rect = {{0, 0}, {282, 720}}},
    {.path = "Scope/ScopeRight", .rect = {{998, 0}, {282, 720}}},
    {.path = "ZoomSlider", .rect = {{1180, 220}, {40, 280}}},
    {.path = "showDistance", .rect = {{680, 300}, {140, 34}}},
    {.path = "BodyDetectiontext", .rect = {{680, 334}, {140, 34}}},
    {.path = "hitText", .rect = {{440, 470}, {400, 50}}},
    {.path = "hitText/marker", .rect = {{440, 520}, {400, 50}}},
    {.path = "ScoreText", .rect = {{540, 420}, {200, 50}}},
    {.path = "BloodImage", .rect = {{0, 0}, {1280, 720}}},
    {.path = "HealthText", .rect = {{24, 450}, {170, 40}}},
    {.path = "GoodJobText", .rect = {{340, 560}, {600, 70}}},
    // The result and pause panels: a frame, its title, and a button per row (a label
    // fills its button).
    {.path = "successPanel", .rect = {{340, 170}, {600, 380}}},
    {.path = "successPanel/successPanelTitle", .rect = {{340, 470}, {600, 60}}},
    {.path = "successPanel/NextButton", .rect = {{490, 380}, {300, 62}}},
    {.path = "successPanel/RestartButton", .rect = {{490, 302}, {300, 62}}},
    {.path = "successPanel/HomeButton", .rect = {{490, 224}, {300, 62}}},
    {.path = "failedPanel", .rect = {{340, 170}, {600, 380}}},
    {.path = "failedPanel/failedPanelTitle", .rect = {{340, 470}, {600, 60}}},
    {.path = "failedPanel/RetryButton", .rect = {{490, 380}, {300, 62}}},
    {.path = "failedPanel/HomeButton", .rect = {{490, 302}, {300, 62}}},
    {.path = "pausedPanel", .rect = {{340, 92}, {600, 458}}},
    {.path = "pausedPanel/pausedPanelTitle", .rect = {{340, 470}, {600, 60}}},
    {.path = "pausedPanel/ResumeButton", .rect = {{490, 380}, {300, 62}}},
    {.path = "pausedPanel/RestartButton", .rect = {{490, 302}, {300, 62}}},
    {.path = "pausedPanel/SettingsButton", .rect = {{490, 224}, {300, 62}}},
    {.path = "pausedPanel/HomeButton", .rect = {{490, 146}, {300, 62}}},
};

// A label child for elements that only carry a picture or a panel.
struct Caption {
    const char* parent;
    const char* text;
    int fontSize;
    Color color;
};

const Caption kCaptions[] = {
    {"ObjectivePanel", "MISSION", 34, kGold},
    {"ObjectivePanel/OkButton", "OK", 32, kInk},
    {"MissionClock/Timeup", "TIME UP", 52, palette::kAlarm},
};

void place(Component& c, const UiRect& r) {
    if (auto* t = dynamic_cast<Text*>(&c)) t->rect = r;
    if (auto* i = dynamic_cast<Image*>(&c)) i->rect = r;
    if (auto* b = dynamic_cast<Button*>(&c)) b->rect = r;
}

void apply(GameObject& object, const Slot& slot) {
    if (slot.backing) {
        Image* back = object.getComponent<Image>();
        if (!back) back = &object.addComponent<Image>();
        back->color = *slot.backing;
        if (slot.sprite) back->sprite = slot.sprite;
    }
    for (const auto& c : object.components()) place(*c, slot.rect);
    if (slot.topRow && !object.getComponent<SafeAreaTop>()) object.addComponent<SafeAreaTop>();
    if (Text* text = object.getComponent<Text>(); text && slot.fontSize > 0) {
        text->fontSize = slot.fontSize;
        text->color = slot.color;
        text->alignment = slot.align;
    }
}

}  // namespace

UiRect hudRect(std::string_view path) {
    for (const Slot& slot : kSlots)
        if (path == slot.path) return slot.rect;
    return UiRect{};
}

void layoutHud(Runtime& rt, GameObject& canvas) {
    for (const Slot& slot : kSlots)
        if (GameObject* o = canvas.transform().find(slot.path)) apply(*o, slot);
    for (const Caption& c : kCaptions) {
        GameObject* parent = canvas.transform().find(c.parent);
        const Image* frame = parent ? parent->getComponent<Image>() : nullptr;
        if (!frame) continue;
        Text& label = rt.createObject(std::string(c.parent) + "Label", parent).addComponent<Text>();
        label.text = c.text;
        label.fontSize = c.fontSize;
        label.color = c.color;
        // The panel's title sits along its top; a button's label fills it.
        label.rect = frame->rect;
        if (frame->rect.size.y > 120) {
            label.rect.position.y += frame->rect.size.y - 60;
            label.rect.size.y = 50;
        }
    }
}

}  // namespace orrin::content
