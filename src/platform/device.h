#pragma once
// Small device services, a runtime service (rt.service<Device>()): which platform
// the game reports, whether the network is reachable, whether an app is installed.
// Without the service the game is on the phone, offline, with nothing installed.
#include <string>

#include "platform/runtime.h"

namespace orrin {

enum class DevicePlatform { Android, Desktop };

class Device {
public:
    virtual ~Device() = default;
    virtual DevicePlatform platform() const = 0;
    virtual bool isNetworkReachable() const = 0;
    virtual bool isPackageInstalled(const std::string& package) const = 0;
};

inline bool onAndroid(const Runtime& rt) {
    const Device* d = rt.service<Device>();
    return !d || d->platform() == DevicePlatform::Android;
}

}  // namespace orrin
