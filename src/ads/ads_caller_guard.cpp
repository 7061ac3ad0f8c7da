/*
 * Copies the ad-caller template at most once a run; a missing template leaves `created` false, so
 * a later call can succeed.
 */
#include "ads/ads_caller_guard.h"

#include "ads/adscaller.h"

namespace orrin {

bool AdsCallerGuard::create(Runtime& rt, const GameObject* original) {
    if (created || Adscaller::instance.get()) return false;
    if (!original) {
        rt.log().write("ex-the ad caller template is missing");
        return false;
    }
    created = true;
    rt.instantiate(*original);
    return true;
}

}  // namespace orrin
