/*
 * Gives the menu screens their common actions and label texts. The helpers that act on scene
 * objects look them up at each call and do nothing when the object or its component is missing, so
 * callers need no checks of their own. The balance is read from the stored preferences each time
 * it is asked for.
 */
#include "screens/menu_actions.h"

#include <cmath>
#include <cstdlib>

#include "platform/address_opener.h"
#include "platform/animation.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "state/stored_keys.h"

namespace orrin::menu {

AudioSource* sceneSound(Runtime& rt, std::string_view objectName) {
    GameObject* o = rt.find(objectName);
    return o ? o->getComponent<AudioSource>() : nullptr;
}

void click(Runtime& rt) {
    if (AudioSource* sound = sceneSound(rt, "ButtonClickSound")) sound->play();
}

void stepScene(const Component& from, int delta) {
    Runtime& rt = from.runtime();
    // The component's own scene comes first; the active scene serves only when the component has
    // no object or its object has no scene.
    const Scene* scene = from.hasObject() && from.gameObject().scene() ? from.gameObject().scene() : rt.activeScene();
    if (!scene) return;
    rt.loadScene(scene->buildIndex() + delta);
}

std::string percent(float fraction) {
    // lround takes halves away from zero, so 0.125 becomes "13%".
    return std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%";
}

void setAnimating(const Ref<GameObject>& button, bool on) {
    if (GameObject* o = button.get())
        if (Animator* a = o->getComponent<Animator>()) a->setEnabled(on);
}

bool animating(const Ref<GameObject>& button) {
    const GameObject* o = button.get();
    const Animator* a = o ? o->getComponent<Animator>() : nullptr;
    // False also when the button or its Animator is missing.
    return a && a->enabled();
}

void setChildActive(const Ref<GameObject>& parent, int index, bool active) {
    if (GameObject* o = parent.get())
        if (GameObject* child = o->transform().child(index)) child->setActive(active);
}

std::string cashText(Runtime& rt) {
    return "$ " + std::to_string(rt.prefs().getInt(keys::kCoins));
}

std::string priceText(int coins) {
    // Widened before abs because the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(coins)));
    std::string out = coins < 0 ? "-$" : "$";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 2500 gets one at i = 1
        // with three left. The i > 0 test keeps 250 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool openAddress(Runtime& rt, const std::string& address) {
    AddressOpener* opener = rt.service<AddressOpener>();
    // The opener is an optional service; without it the address is only logged.
    if (!opener) {
        rt.log().write("open address: this run has no address opener, not opening " + address);
        return false;
    }
    return opener->openAddress(address);
}

}  // namespace orrin::menu
