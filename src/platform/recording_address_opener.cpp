/*
 * Sorts each requested address into opened or refused by what addressRefusal returns, launching
 * nothing.
 */
#include "platform/recording_address_opener.h"

#include "platform/address_check.h"
#include "platform/log.h"

namespace orrin {

bool RecordingAddressOpener::openAddress(const std::string& address) {
    const std::string why = addressRefusal(address);
    // An empty reason means accepted. Without a log the lists still fill.
    if (!why.empty()) {
        if (log_) log_->write("open address: refused " + addressForLog(address) + ": " + why);
        refused.push_back(address);
        return false;
    }
    if (log_) log_->write("open address: " + addressForLog(address) + " (recorded, not opened)");
    opened.push_back(address);
    return true;
}

}  // namespace orrin
