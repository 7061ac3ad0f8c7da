/*
 * Applies two constant tables to a tree of interface objects. The first pass finds each slot's
 * object by path and sets its rects, backing and text style; the second hangs caption labels on
 * panels. The order matters, because a caption copies its rect from the panel's image, which the
 * first pass places and, where there was none, adds.
 */
#include "content/hud_layout.h"

#include <optional>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content {

namespace {

constexpr Color kInk = Color::white();
constexpr Color kGold = Color::fromBytes(255, 206, 84);
constexpr Color kPanel = Color::fromBytes(12, 18, 14, 215);
constexpr Color kBacking = Color::fromBytes(0, 0, 0, 110);
constexpr Color kAccent = Color::fromBytes(240, 140, 30);

// One element: its path under the canvas, its place, and how its text and backing look.
struct Slot {
    const char* path = "";
    UiRect rect{};
    int fontSize = 0;  // 0: not a text
    Color color = kInk;
    Text::Align align = Text::Align::Center;
    std::optional<Color> backing = std::nullopt;  // the colour of the image on the element's own object (added if none)
    const char* sprite = nullptr;
};

// Rects are in screen coordinates, not relative to the parent: OkButton at {540, 215} lies inside
// ObjectivePanel, which spans x 240 to 1040 and y 190 to 530. Moving a panel therefore means
// moving its children's entries too.
const Slot kSlots[] = {
    {.path = "ObjectivePanel", .rect = {{240, 190}, {800, 340}}, .backing = kPanel},
    {.path = "ObjectivePanel/ObjectiveText", .rect = {{280, 300}, {720, 190}}, .fontSize = 30, .align = Text::Align::Left},
    {.path = "ObjectivePanel/OkButton", .rect = {{540, 215}, {200, 64}}, .backing = kAccent},
    {.path = "MissionClock", .rect = {{560, 648}, {160, 52}}, .backing = kBacking},
    {.path = "MissionClock/timerText", .rect = {{560, 648}, {160, 52}}, .fontSize = 38},
    {.path = "MissionClock/Timeup", .rect = {{340, 380}, {600, 90}}, .backing = kPanel},
    {.path = "HuntedAnimal", .rect = {{24, 560}, {170, 46}}, .fontSize = 34, .align = Text::Align::Left},
    {.path = "Cash", .rect = {{960, 652}, {190, 46}}, .fontSize = 30, .color = kGold, .align = Text::Align::Right},
    {.path = "killedEnemies", .rect = {{24, 506}, {170, 40}}, .fontSize = 24},
    {.path = "CheckpointHighlight/lastcheckpointtext", .rect = {{290, 430}, {700, 70}}, .fontSize = 40, .color = kGold},
    {.path = "InfraredBtn", .rect = {{36, 300}, {130, 130}}, .backing = Color::white(), .sprite = "IconThermal"},
    {.path = "InfraredBtn/infraimg", .rect = {{36, 282}, {130, 12}}, .backing = kAccent},
    {.path = "Fade", .rect = {{0, 0}, {1280, 720}}},
};

// A label child for elements that only carry a picture or a panel.
struct Caption {
    const char* parent;
    const char* text;
    int fontSize;
    Color color;
};

// A parent named here needs an Image, from its slot's backing or its own, or layoutHud skips the
// caption.
const Caption kCaptions[] = {
    {"ObjectivePanel", "MISSION", 34, kGold},
    {"ObjectivePanel/OkButton", "OK", 32, kInk},
    {"MissionClock/Timeup", "TIME UP", 52, Color::fromBytes(255, 80, 60)},
};

void place(Component& c, const UiRect& r) {
    if (auto* t = dynamic_cast<Text*>(&c)) t->rect = r;
    if (auto* i = dynamic_cast<Image*>(&c)) i->rect = r;
    if (auto* b = dynamic_cast<Button*>(&c)) b->rect = r;
}

// The backing comes before the loop over components, so an image added here gets the slot's rect
// as well. A slot without a backing, such as Fade, moves an existing image but leaves its colour
// alone.
void apply(GameObject& object, const Slot& slot) {
    if (slot.backing) {
        Image* back = object.getComponent<Image>();
        if (!back) back = &object.addComponent<Image>();
        back->color = *slot.backing;
        if (slot.sprite) back->sprite = slot.sprite;
    }
    for (const auto& c : object.components()) place(*c, slot.rect);
    if (Text* text = object.getComponent<Text>(); text && slot.fontSize > 0) {
        text->fontSize = slot.fontSize;
        text->color = slot.color;
        text->alignment = slot.align;
    }
}

}  // namespace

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
        // Only ObjectivePanel is tall enough for a title strip: its label goes to y 190 + 340 - 60
        // = 470 with height 50, ending 10 below the panel's top. OkButton (64) and Timeup (90)
        // keep the full rect.
        if (frame->rect.size.y > 120) {
            label.rect.position.y += frame->rect.size.y - 60;
            label.rect.size.y = 50;
        }
    }
}

}  // namespace orrin::content
