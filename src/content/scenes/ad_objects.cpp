/*
 * Creates the game objects that carry the ad components and wires them together. The main menu's
 * trigger is handed the reader template, which in turn points at the caller and icon-loader
 * templates; level selection and gameplay get one trigger object each. The house-ad icon is a
 * picture, a button and a close cross that all report to one shower component.
 */
#include "content/scenes/ad_objects.h"

#include "ads/ad_triggers.h"
#include "ads/adicon_loader.h"
#include "ads/adicon_shower.h"
#include "ads/adscaller.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"
#include "ads/unity_ads_event_handler.h"
#include "content/scenes/scene_kit.h"

namespace orrin::content {

AdTemplates buildAdTemplates(Runtime& rt) {
    AdTemplates t;
    t.caller = &rt.createTemplate("AdsCaller");
    t.caller->addComponent<Adscaller>();
    t.caller->addComponent<MainAdsManagerController>();
    t.caller->addComponent<UnityAdsEventHandler>();
    t.iconLoader = &rt.createTemplate("AdIcon_Loader");
    t.iconLoader->addComponent<AdIcon_Loader>();
    t.reader = &rt.createTemplate("XmlReader");
    auto& reader = t.reader->addComponent<ReaderXMLController>();
    // The reader refers to the two templates made above, so it has to be built after them.
    reader.AdsCaller = t.caller;
    reader.AdIcon_Loader = t.iconLoader;
    // The reader outlives the main menu; so must the originals it copies.
    for (GameObject* o : {t.caller, t.iconLoader, t.reader}) rt.markSurvivesSceneLoads(*o);
    return t;
}

void addMainMenuAdObjects(Runtime& rt) {
    GameObject& start = rt.createObject("Mainplayprefab");
    start.setActive(false);  // woken once its reader template is set
    auto& play = start.addComponent<Mainplayprefab>();
    // The static flag is read while the trigger is still inactive; when it is false no templates
    // are built and xml_Readerobj keeps its default.
    if (Mainplayprefab::onetime) play.xml_Readerobj = buildAdTemplates(rt).reader;
    start.setActive(true);
    rt.createObject("MainMenuadloader").addComponent<MainMenuadloader>();
}

void addLevelSelectionAdObjects(Runtime& rt) { rt.createObject("Levelselectionprefab").addComponent<Levelselectionprefab>(); }

void addGameplayAdObjects(Runtime& rt) { rt.createObject("Gameplayprefab").addComponent<Gameplayprefab>(); }

GameObject& addHouseAdIcon(Runtime& rt, GameObject& parent, UiRect rect) {
    GameObject& icon = rt.createObject("AdIcon", &parent);
    icon.setActive(false);  // woken whole, children and all
    icon.addComponent<Image>().rect = rect;
    auto& shower = icon.addComponent<AdIcon_Shower>();
    Button& tap = icon.addComponent<Button>();
    // Same rectangle as the picture, so the whole icon takes the tap.
    tap.rect = rect;
    tap.bind(shower, "on_Icon_Click");
    // The first child is the rotation's prefetch slot; "cross" closes the icon for a while.
    rt.createObject("next", &icon);
    // The cross sits flush in the icon's corner of largest x and y: an 80 by 80 icon at (100, 200)
    // puts it at (152, 252).
    const UiRect crossRect{{rect.position.x + rect.size.x - 28, rect.position.y + rect.size.y - 28}, {28, 28}};
    Button& close = kit::tapArea(rt, "cross", icon, crossRect, Color::fromBytes(30, 30, 30, 220), shower, "OnCrossbtn");
    kit::label(rt, "X", close.gameObject(), "x", crossRect, 22);
    icon.setActive(true);
    return icon;
}

}  // namespace orrin::content
