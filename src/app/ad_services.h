#pragma once
// The services the ad layer reaches through platform/ headers, for one game run: web
// requests, XML, the configuration cipher, picture decoding, the device services, the
// ad settings and the test ad network behind both SDK interfaces.
#include <filesystem>
#include <optional>

#include "engine/ads/test_ad_network.h"
#include "engine/crypto/string_cipher.h"
#include "engine/device/desktop_device.h"
#include "engine/net/curl_web.h"
#include "engine/net/pugi_xml_reader.h"
#include "engine/net/stb_picture_decoder.h"
#include "platform/ad_settings.h"
#include "platform/runtime.h"

namespace orrin::app {

struct AdServiceOptions {
    DevicePlatform platform = DevicePlatform::Android;
    NetworkMode network = NetworkMode::Auto;
    std::filesystem::path packaged;  // holds "ads/ad_settings.json" and "ads/test_network.json"
    bool headless = true;
};

class AdServices {
public:
    // Registers every service with `rt`. ORRIN_TEST_AD_NETWORK names another settings
    // file of the test network.
    AdServices(Runtime& rt, const AdServiceOptions& options);

    AdSettings settings;
    CurlWeb web;
    PugiXmlReader xml;
    StringCipher cipher;
    StbPictureDecoder pictures;
    DesktopDevice device;
    TestAdNetwork network;
};

}  // namespace orrin::app
