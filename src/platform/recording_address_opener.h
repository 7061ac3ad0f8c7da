#pragma once
// The "open address" service for tests and headless runs: applies the same rules
// as the device's, logs a refusal, and keeps what it was asked to open.
#include <string>
#include <vector>

#include "platform/address_opener.h"

namespace orrin {

class Log;

class RecordingAddressOpener : public AddressOpener {
public:
    explicit RecordingAddressOpener(Log* log = nullptr) : log_(log) {}
    bool openAddress(const std::string& address) override;

    std::vector<std::string> opened;   // accepted, in order
    std::vector<std::string> refused;  // refused, in order

private:
    Log* log_;
};

}  // namespace orrin
