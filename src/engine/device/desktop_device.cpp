/*
 * Answers whether the network can be reached. A forced mode decides alone; only Auto looks at the
 * system's interfaces, afresh on each call.
 */
#include "engine/device/desktop_device.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace orrin {

DesktopDevice::DesktopDevice(DevicePlatform platform, NetworkMode network, const std::vector<std::string>& installed)
    : platform_(platform), network_(network), installed_(installed.begin(), installed.end()) {}

bool DesktopDevice::isNetworkReachable() const {
    switch (network_) {
        case NetworkMode::Reachable: return true;
        case NetworkMode::Unreachable: return false;
        case NetworkMode::Auto: break;
    }
    return hasNetworkInterface();
}

bool hasNetworkInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface may have no address at all, so the null test must come before sa_family is
        // read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace orrin
