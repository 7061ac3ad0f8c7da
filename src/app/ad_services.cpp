/*
 * Builds the ad layer's services as members and registers their addresses, so this object must
 * outlive their use by the runtime.
 */
#include "app/ad_services.h"

#include <cstdlib>

#include "engine/ads/ad_settings_file.h"

namespace orrin::app {

namespace {

std::filesystem::path networkFile(const std::filesystem::path& packaged) {
    // An empty variable counts as unset.
    if (const char* file = std::getenv("ORRIN_TEST_AD_NETWORK"); file && *file) return file;
    return packaged / "ads" / "test_network.json";
}

}  // namespace

// Members initialise in declaration order; `settings` must stay ahead of `device`, which takes its
// installed packages.
AdServices::AdServices(Runtime& rt, const AdServiceOptions& o)
    : settings(loadAdSettings(o.packaged / "ads" / "ad_settings.json", &rt.log())),
      web(&rt),
      device(o.platform, o.network, settings.installedPackages),
      network(rt, TestAdNetworkSettings::load(networkFile(o.packaged), &rt.log()), o.headless) {
    rt.setService<AdSettings>(&settings);
    rt.setService<WebRequests>(&web);
    rt.setService<XmlReader>(&xml);
    rt.setService<ConfigCipher>(&cipher);
    rt.setService<PictureDecoder>(&pictures);
    rt.setService<Device>(&device);
    // One network object answers under both interfaces, sharing its state.
    rt.setService<MobileAds>(&network);
    rt.setService<PlacementAds>(&network);
}

}  // namespace orrin::app
