#pragma once
// Opening a web or store address outside the game (the browser, the store app): a
// runtime service, reached as rt.service<AddressOpener>(). Only http, https and store
// addresses are accepted; anything else is refused and logged by the implementation.
#include <string>

namespace orrin {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // True when the address was accepted and handed on; false when refused.
    virtual bool openAddress(const std::string& address) = 0;
};

}  // namespace orrin
