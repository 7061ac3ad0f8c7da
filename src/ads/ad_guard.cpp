/*
 * Looks up the runtime's opener service on each call and drops the address with a log line if none
 * is registered.
 */
#include "ads/ad_guard.h"

#include "platform/address_opener.h"

namespace orrin::ads {

void openAddress(Runtime& rt, const std::string& address) {
    AddressOpener* opener = rt.service<AddressOpener>();
    if (!opener) {
        rt.log().write("no address opener: " + address + " not opened");
        return;
    }
    opener->openAddress(address);
}

}  // namespace orrin::ads
