// The rifle selection: the rifle on show turning on its stand in front of the
// camera, its card (name, bars, price, owned or not), stepping left and right, and
// the buy and select buttons.
#include <string>

#include "content/art/palette.h"
#include "content/loaders/rifle_catalog.h"
#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/models/rifles.h"
#include "content/scenes/first_run_guidance.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/menu_look.h"
#include "content/scenes/menu_scenes.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "screens/orrin_guns_selection.h"

namespace orrin::content {

namespace {

namespace mk = menu;

// The card of rifle n: name, four bars and the price line.
GameObject& specificationCard(Runtime& rt, GameObject& canvas, int rifle) {
    // `at` throws for an index outside the catalogue; a negative number becomes a huge one in the
    // cast and throws too.
    const RifleFacts& card = kRifleCatalogue.at(static_cast<std::size_t>(rifle));
    GameObject& root = rt.createObject("Card" + std::to_string(rifle), &canvas);
    Image& back = root.addComponent<Image>();
    back.sprite = "PanelFace";
    back.color = palette::kPanel;
    back.rect = {{800, 250}, {440, 360}};
    mk::label(rt, "Name", root, card.name, {{820, 540}, {400, 60}}, 38, Text::Align::Left);
    const std::pair<const char*, float> bars[] = {
        {"Damage", card.damage}, {"Range", card.range}, {"Zoom", card.zoom}, {"Stability", card.stability}};
    // The rows sit at y 480, 434, 388 and 342, so the last one stays clear of the price line,
    // whose top is at 310.
    float y = 480;
    for (const auto& [name, value] : bars) {
        mk::label(rt, std::string(name) + "Label", root, name, {{820, y}, {140, 36}}, 22, Text::Align::Left);
        mk::picture(rt, std::string(name) + "Track", root, {{970, y + 10}, {240, 16}}, "", {1, 1, 1, 0.15f});
        Image& fill = mk::picture(rt, std::string(name) + "Bar", root, {{970, y + 10}, {240, 16}}, "", mk::kAccent);
        // setFill takes a fraction, and the catalogue value goes in unscaled, so 0.5 fills 120 of
        // the 240 pixels. The faint track with the same rectangle shows where the bar ends.
        fill.setFill(value);
        y -= 46;
    }
    const int price = card.price;
    // Rifle 0 reads "Free" whatever its price. For the others, 500 gives "500 coins", and zero or
    // less gives "Not for sale".
    const std::string priceLine =
        rifle == 0 ? "Free" : price > 0 ? std::to_string(price) + " coins" : "Not for sale";
    mk::label(rt, "Price", root, priceLine, {{820, 270}, {200, 40}}, 26, Text::Align::Left, mk::kGold);
    // The text starts empty because OwnedBadge writes it on each update.
    OwnedBadge& badge = mk::label(rt, "Owned", root, "", {{1020, 270}, {200, 40}}, 26, Text::Align::Right)
                            .gameObject()
                            .addComponent<OwnedBadge>();
    badge.rifle = rifle;
    badge.notOwned = "Locked";
    // All cards occupy the same rectangle, so they start hidden and only one should be shown at a
    // time.
    root.setActive(false);
    return root;
}

// Rifle n's first-person model, lying across the stand and turned about its middle.
// It holds still here (its breathing is for the hunt); the menu camera draws every
// layer, the rifles' own included.
GameObject& standRifle(Runtime& rt, GameObject& turning, int rifle) {
    GameObject& pivot = rt.createObject("StandRifle" + std::to_string(rifle), &turning);
    // The pivot carries the turn and the scale, while the model below it carries only the shift
    // that brings its middle to the pivot's origin. Keeping them apart lets the rifle turn about
    // its middle, not about the model's own origin.
    pivot.transform().localRotation = Quat::euler({0, 90, 0});
    pivot.transform().localScale = {1.4f, 1.4f, 1.4f};
    GameObject& model = models::buildRifle(rt, pivot, rifle);
    // The result is used without a null check, so buildRifle has to return an object that carries
    // an Animation.
    model.getComponent<Animation>()->setEnabled(false);
    model.transform().localPosition = {0, 0, -models::rifleMiddle(rifle)};
    return pivot;
}

}  // namespace

void buildRifleSelection(Runtime& rt, Scene&) {
    const mk::MenuBase base = mk::buildMenuBase(rt, "Choose your rifle");
    GameObject& canvas = *base.canvas;
    auto& screen = canvas.addComponent<Orrin_Guns_Selection>();
    // This is the header's balance label, which CoinLabel rewrites on each update, so other text
    // written there does not last.
    screen.cash = Ref<Text>(base.coins);
    screen.Prices = riflePrices();

    // The stand sits in front of the camera, left of the card; the rifles turn on it.
    GameObject& stand = rt.createObject("GunsPrefebs", base.camera);
    // As a child of the camera, the stand keeps its place in the view while DriftingCamera swings
    // the camera.
    stand.transform().localPosition = {-0.5f, -0.18f, 1.9f};
    MeshRenderer& plinth = rt.createObject("Stand", &stand).addComponent<MeshRenderer>();
    plinth.mesh = models::finish(models::cylinder(0.2f, 0.24f, 0.05f, 28, Color::fromBytes(60, 48, 36)), "RifleStand");
    plinth.setMaterial(models::worldMaterial("RifleStand", Color::white()));
    // The plinth hangs on the stand, not on the turning object, so it stays still below the
    // rifles.
    plinth.gameObject().transform().localPosition = {0, -0.16f, 0};
    GameObject& turning = rt.createObject("Turning", &stand);
    // One turntable serves all rifles, so the angle carries over when another model is shown. A
    // full turn takes 360 / 28, about 12.9 s.
    turning.addComponent<TurnTable>().degreesPerSecond = 28;
    screen.GunsPrefebs = Ref<GameObject>(&stand);
    // Both lists grow in step, so index n means the same rifle in Gun_Model, Gun_Specification and
    // the catalogue. The catalogue needs at least kRifleCount entries.
    for (int n = 0; n < kRifleCount; ++n) {
        GameObject& model = standRifle(rt, turning, n);
        model.setActive(false);
        screen.Gun_Model.emplace_back(&model);
        screen.Gun_Specification.emplace_back(&specificationCard(rt, canvas, n));
    }

    // An empty text gives a button with just a centred icon. The operation names go by their
    // spelling, so "PreviousModleBtn" and "NextModleBtn" must stay as the screen registers them.
    mk::button(rt, "Previous", canvas, {{60, 330}, {100, 100}}, {"", "IconBack", mk::kSlate}, screen, "PreviousModleBtn");
    mk::button(rt, "NextRifle", canvas, {{620, 330}, {100, 100}}, {"", "IconNext", mk::kSlate}, screen, "NextModleBtn");
    // The lock is centred at x 390, halfway between the two arrow buttons.
    Image& lock = mk::picture(rt, "LockImage", canvas, {{330, 470}, {120, 120}}, "IconLock", {1, 1, 1, 0.9f});
    lock.gameObject().setActive(false);
    screen.LockImage = Ref<GameObject>(&lock.gameObject());

    Button& buy = mk::button(rt, "Buy", canvas, {{800, 150}, {440, 80}}, {"Buy", "IconCart", mk::kGreen, 30}, screen,
                             "buy_Guns");
    // The price is a child of the Buy button and lies in its right part, x 1040 to 1220 of 800 to
    // 1240, so it appears and disappears with the button.
    screen.CashRequired = Ref<Text>(&mk::label(rt, "CashRequired", buy.gameObject(), "", {{1040, 150}, {180, 80}}, 30,
                                               Text::Align::Right, mk::kGold));
    buy.gameObject().setActive(false);
    screen.GunsBuy = Ref<GameObject>(&buy.gameObject());
    Button& select = mk::button(rt, "Select", canvas, {{1020, 40}, {220, 80}}, {"Select", "IconCheck", mk::kAccent, 30},
                                screen, "select");
    screen.Selectbtn = Ref<GameObject>(&select.gameObject());
    addFirstTimeHands(rt, canvas, {&select.gameObject()});
    mk::button(rt, "Back", canvas, {{40, 40}, {220, 80}}, {"Back", "IconBack", mk::kSlate, 30}, screen, "Back");

    Text& bought = mk::label(rt, "PurchasedText", canvas, "Rifle bought!", {{300, 40}, {680, 80}}, 36,
                             Text::Align::Center, palette::kGood);
    // This message and the next share one rectangle, so both start hidden and should not be shown
    // together.
    bought.gameObject().setActive(false);
    screen.PurchasedText = Ref<GameObject>(&bought.gameObject());
    Text& low = mk::label(rt, "LowCashText", canvas, "Not enough coins", {{300, 40}, {680, 80}}, 36, Text::Align::Center,
                          palette::kAlarm);
    low.gameObject().setActive(false);
    screen.LowCashText = Ref<GameObject>(&low.gameObject());
    // The back key fires the same operation as the Back button above.
    mk::bindBackKey(rt, canvas, screen, "Back");
}

}  // namespace orrin::content
