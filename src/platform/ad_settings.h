#pragma once
// The ad layer's product settings, a runtime service (rt.service<AdSettings>()),
// read from the packaged "ads/ad_settings.json" with environment overrides.
// Without the service the defaults below apply.
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace orrin {

struct AdSettings {
    // Pass phrase of every ad configuration file; never logged.
    // ORRIN_ADS_PASSPHRASE overrides it.
    std::string passPhrase = "Orr1nHuntAds2k6";
    // Apps reported as installed; ORRIN_INSTALLED_PACKAGES (comma-separated) overrides it.
    std::vector<std::string> installedPackages;
    // The app's own package identifier (rate-us link).
    std::string ownPackage = "com.orrin.sniperhunt";
    // Store page of a package: prefix + package.
    std::string storePagePrefix = "market://details?id=";
    // Store search for a publisher's apps: prefix + name.
    std::string storeSearchPrefix = "market://search?q=pub:";
    std::string privacyAddress = "https://orrin.example.com/privacy";
    // Remote configuration addresses written into the packaged file when it is made;
    // empty keeps the chain local.
    std::string accountAddress;
    std::string gameAddress;
    // Time-out and size cap of every ad download.
    double downloadTimeoutSeconds = 15;
    unsigned long maxConfigBytes = 1ul << 20;
    unsigned long maxPictureBytes = 4ul << 20;
};

inline const AdSettings& adSettingsOf(const Runtime& rt) {
    static const AdSettings defaults;
    const AdSettings* s = rt.service<AdSettings>();
    return s ? *s : defaults;
}
}  // namespace orrin
