/*
 * Ties the shared medium rectangle to the life of a panel: enabling the panel shows a loaded
 * rectangle or requests one, and disabling or destroying it hides the rectangle again. The second
 * placeholder also switches an icon object, which fills the space while no rectangle is loaded.
 * Both work through the one ads caller instance, which may be absent.
 */
#include "ads/native_placeholders.h"

#include "ads/ad_guard.h"
#include "ads/ad_ids.h"
#include "ads/adscaller.h"
#include "platform/runtime.h"

namespace orrin {

void AdmobNativeController::onEnable() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        Adscaller* a = Adscaller::instance.get();
        if (!a) return;
        if (a->checkisrectangle) a->show_admob_mediumrectangle();
        else a->request_admob_mediumrectangle();
    });
}

void AdmobNativeController::hideRectangle() {
    if (Adscaller* a = Adscaller::instance.get(); a && a->checkisrectangle) a->hide_admob_mediumrectangle();
}

void AdmobNativeController::onDisable() { hideRectangle(); }
void AdmobNativeController::onDestroy() { hideRectangle(); }

void AdsFBNativeADs::onEnable() {
    if (AdIDs::Ads_Off) return;
    ads::guarded(runtime(), [&] {
        Adscaller* a = Adscaller::instance.get();
        if (a && a->checkisrectangle) {
            setActive(Adicon, false);
            a->show_admob_mediumrectangle();
            // The top banner gives way to the rectangle unless checkinter_connect allows both at
            // once.
            if (a->checkisbanner && !AdIDs::checkinter_connect) a->hide_admob_smartbanner();
            return;
        }
        if (a) a->request_admob_mediumrectangle();
        // The icon is also shown when there is no ads caller at all, so the panel is not left
        // empty.
        setActive(Adicon, true);
    });
}

void AdsFBNativeADs::onDisable() {
    setActive(Adicon, false);
    if (Adscaller* a = Adscaller::instance.get(); a && a->checkisrectangle) {
        a->hide_admob_mediumrectangle();
        a->request_admob_smartbanner();  // brings a loaded top banner back
    }
}

void AdsFBNativeADs::onDestroy() {
    if (Adscaller* a = Adscaller::instance.get(); a && a->checkisrectangle) a->hide_admob_mediumrectangle();
}

}  // namespace orrin
