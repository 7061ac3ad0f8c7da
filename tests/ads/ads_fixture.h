/*
 * Builds a runtime that ad tests step by hand. The constructor clears the static ad state, points
 * the folders into a temporary directory and registers the services by pointer, so the fixture's
 * members must outlive their use by the runtime. A test then adjusts the device, the network or
 * the files, creates its objects and advances time. Ad loads run on simulated time and need only
 * frames, while web requests need real time and framesUntil.
 */
#pragma once
// A headless runtime with every service of the ad layer: real web requests, XML,
// cipher and picture decoding, the test ad network, a device double (platform,
// network, installed apps), a recording address opener and a temp data folder.
// Each case starts from the ad state of a fresh run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_run_state.h"
#include "engine/ads/test_ad_network.h"
#include "engine/crypto/string_cipher.h"
#include "engine/net/curl_web.h"
#include "engine/net/pugi_xml_reader.h"
#include "engine/net/stb_picture_decoder.h"
#include "platform/ad_settings.h"
#include "platform/app_folders.h"
#include "platform/device.h"
#include "platform/memory_prefs.h"
#include "platform/recording_address_opener.h"
#include "platform/runtime.h"
#include "support/temp_dir.h"

namespace orrin::test {

// The answers are read from the fields at each call, so a test can change platform, network or
// installed apps in the middle of a run.
class FakeDevice : public Device {
public:
    DevicePlatform platformValue = DevicePlatform::Android;
    bool reachable = true;
    std::set<std::string> installed;
    DevicePlatform platform() const override { return platformValue; }
    bool isNetworkReachable() const override { return reachable; }
    bool isPackageInstalled(const std::string& p) const override { return installed.count(p) > 0; }
};

class AdsTest : public ::testing::Test {
protected:
    // Both web and network take the runtime in their constructors, so rt must stay declared above
    // them.
    AdsTest() : web(&rt), network(rt, {}, true) {
        ads::resetRunState();
        folders.packaged = dir.path() / "packaged";
        folders.persistent = dir.path() / "persistent";
        std::filesystem::create_directories(folders.packaged);
        std::filesystem::create_directories(folders.persistent);
        // A load takes about six frames of 1/60 s: still pending after one frame, finished well
        // within a second.
        network.settings().defaults.delay = 0.1;
        network.settings().showSeconds = 1;
        network.settings().rewardSeconds = 0.5;
        rt.setPrefs(&prefs);
        rt.setService<AppFolders>(&folders);
        rt.setService<AdSettings>(&settings);
        rt.setService<WebRequests>(&web);
        rt.setService<XmlReader>(&xml);
        rt.setService<ConfigCipher>(&cipher);
        rt.setService<PictureDecoder>(&pictures);
        rt.setService<Device>(&device);
        rt.setService<AddressOpener>(&opener);
        rt.setService<MobileAds>(&network);
        rt.setService<PlacementAds>(&network);
    }
    // Static state outlives the fixture, so it is cleared here as well for whatever test runs
    // next.
    ~AdsTest() override { ads::resetRunState(); }

    void frames(int n, double length = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.frame(length);
    }
    // Frames until `done` holds, for outside work (web requests) that ends in wall time.
    bool framesUntil(const std::function<bool()>& done, int limit = 3000) {
        // The condition is tested before each frame, so nothing runs if it already holds, and once
        // more after the last. The default limit is 50 s of simulated time but only about a second
        // of real time or a little more.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rt.frame(1.0 / 60);
            // Frames alone could use up the limit before a loopback request has had time to
            // answer.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Takes the phrase from the same settings object the runtime is given, so the reader can
    // decrypt the result.
    std::string encrypt(const std::string& xmlText) const { return cipher.encrypt(xmlText, settings.passPhrase); }
    void writeFile(const std::filesystem::path& file, const std::string& text) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The whole line must match; a partial text is not found.
    bool logged(const std::string& line) {
        for (const auto& l : rt.log().recent())
            if (l == line) return true;
        return false;
    }

    TempDir dir;
    Runtime rt;
    MemoryPrefs prefs;
    AppFolders folders;
    AdSettings settings;
    CurlWeb web;
    PugiXmlReader xml;
    StringCipher cipher;
    StbPictureDecoder pictures;
    FakeDevice device;
    RecordingAddressOpener opener;
    TestAdNetwork network;
};

}  // namespace orrin::test
