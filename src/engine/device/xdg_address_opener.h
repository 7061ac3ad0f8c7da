#pragma once
// The device's "open address" service on the desktop: an accepted address goes to
// `xdg-open` as its one argument, started directly (posix_spawnp, no shell), so no
// character of it is ever read as a command. Refusals and failures to start are logged.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/address_opener.h"

namespace orrin {

class Log;

class XdgAddressOpener : public AddressOpener {
public:
    // `program` is looked up on PATH; tests point it at a recorder.
    explicit XdgAddressOpener(Log& log, std::string program = "xdg-open");
    ~XdgAddressOpener() override;
    XdgAddressOpener(const XdgAddressOpener&) = delete;
    XdgAddressOpener& operator=(const XdgAddressOpener&) = delete;

    bool openAddress(const std::string& address) override;
    // Waits for every started program to end (tests); the game never waits.
    void waitForAll();

private:
    void reapFinished();
    Log& log_;
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace orrin
