#pragma once
// The device services of a desktop run: the platform the game reports (the phone by
// default), network reachability (forced or read from the network interfaces) and
// the installed packages (a list from the ad settings).
#include <set>
#include <string>
#include <vector>

#include "platform/device.h"

namespace orrin {

enum class NetworkMode { Auto, Reachable, Unreachable };

class DesktopDevice : public Device {
public:
    DesktopDevice(DevicePlatform platform, NetworkMode network, const std::vector<std::string>& installed);
    DevicePlatform platform() const override { return platform_; }
    bool isNetworkReachable() const override;
    bool isPackageInstalled(const std::string& package) const override { return installed_.count(package) > 0; }
    void setNetwork(NetworkMode mode) { network_ = mode; }

private:
    DevicePlatform platform_;
    NetworkMode network_;
    std::set<std::string> installed_;
};

// An interface other than loopback that is up and has an address.
bool hasNetworkInterface();

}  // namespace orrin
