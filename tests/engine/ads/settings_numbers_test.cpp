// The numbers of the ad settings and the test network's settings: a value out of its
// range is refused with a log line and the default stays (a time-out of 0 or 1e308,
// or a cap of -1, would switch the limit off; a show time of 1e308 keeps a headless
// run behind its ad for ever).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ad_settings_file.h"
#include "engine/ads/test_ad_network.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace orrin::test {
namespace {

// One row: the setting's key, the value pasted unquoted into the file, and whether the loader
// should take it. Since the value is raw JSON, a row can also try a wrong type, such as the string
// "15" or the list [1].
struct NumberCase {
    const char* key;
    const char* value;  // JSON text
    bool accepted;
};

class SettingsNumbersTest : public ::testing::Test {
protected:
    // Each call overwrites the same file. The stream is a temporary that is closed at the end of
    // its statement, so the text is on disk before the path is returned.
    std::filesystem::path write(const std::string& json) {
        const auto file = dir.path() / "settings.json";
        std::ofstream(file) << json;
        return file;
    }
    // Wants the key and the word "refused" in the same line. The space after the key keeps it from
    // matching a longer key that merely begins the same way.
    bool refusedLine(const std::string& key) const {
        for (const std::string& l : log.recent())
            if (l.find(key + " ") != std::string::npos && l.find("refused") != std::string::npos) return true;
        return false;
    }
    TempDir dir;
    Log log;
};

TEST_F(SettingsNumbersTest, AdSettingsRefuseOutOfRangeNumbers) {
    // Built without a file, so it holds the fallback values and the test need not repeat them.
    const AdSettings defaults;
    // The rows sit on both sides of each limit: 600 seconds passes and 600.5 does not, 268435456
    // bytes (2^28) passes and one more does not, 1 byte passes and 0 does not. A byte count must
    // also be whole, so 1.5 is refused.
    const std::vector<NumberCase> cases{
        {"download_timeout_seconds", "30", true},      {"download_timeout_seconds", "600", true},
        {"download_timeout_seconds", "0.5", true},     {"download_timeout_seconds", "0", false},
        {"download_timeout_seconds", "-5", false},     {"download_timeout_seconds", "1e308", false},
        {"download_timeout_seconds", "600.5", false},  {"download_timeout_seconds", "\"15\"", false},
        {"max_config_bytes", "2048", true},            {"max_config_bytes", "1", true},
        {"max_config_bytes", "268435456", true},       {"max_config_bytes", "268435457", false},
        {"max_config_bytes", "-1", false},             {"max_config_bytes", "0", false},
        {"max_config_bytes", "1e308", false},          {"max_config_bytes", "1.5", false},
        {"max_config_bytes", "[1]", false},            {"max_picture_bytes", "-1", false},
        {"max_picture_bytes", "100000", true},
    };
    for (const NumberCase& c : cases) {
        // Emptied for each row, or the refusal of an earlier row with the same key would still be
        // found and an accepted value would look refused.
        log = Log();
        const std::string key = c.key;
        const AdSettings s = loadAdSettings(write(std::string("{\"pass_phrase\": \"kept\", \"") + c.key + "\": " +
                                                  c.value + "}"),
                                            &log);
        const std::string label = key + " = " + c.value;
        EXPECT_EQ(s.passPhrase, "kept") << label << ": the rest of the file still applies";
        EXPECT_EQ(refusedLine(key), !c.accepted) << label << ": " << ::testing::PrintToString(log.recent());
        // The byte caps are cast to double because a lambda with a deduced return type needs the
        // same type from every return, and the time-out is a double already.
        auto field = [&](const AdSettings& a) {
            if (key == "download_timeout_seconds") return a.downloadTimeoutSeconds;
            return static_cast<double>(key == "max_config_bytes" ? a.maxConfigBytes : a.maxPictureBytes);
        };
        // std::stod runs only for accepted rows; on the text "15" with its quotes, or on [1], it
        // would throw.
        EXPECT_EQ(field(s), c.accepted ? std::stod(c.value) : field(defaults)) << label;
    }
}

TEST_F(SettingsNumbersTest, TestNetworkRefusesOutOfRangeNumbers) {
    const TestAdNetworkSettings defaults;
    // The lower limits differ: reward_seconds may be 0, while show_seconds and
    // load_timeout_seconds must be above it. For show_seconds 600 is still taken and 600.1 is not.
    const std::vector<NumberCase> cases{
        {"show_seconds", "5", true},          {"show_seconds", "600", true},      {"show_seconds", "1e308", false},
        {"show_seconds", "0", false},         {"show_seconds", "-1", false},      {"show_seconds", "600.1", false},
        {"reward_seconds", "0", true},        {"reward_seconds", "1e308", false}, {"reward_seconds", "-2", false},
        {"load_timeout_seconds", "10", true}, {"load_timeout_seconds", "0", false},
        {"load_timeout_seconds", "1e308", false},
    };
    for (const NumberCase& c : cases) {
        log = Log();
        const std::string key = c.key;
        const auto s = TestAdNetworkSettings::load(
            write(std::string("{\"default\": {\"fill\": false}, \"") + c.key + "\": " + c.value + "}"), &log);
        const std::string label = key + " = " + c.value;
        EXPECT_FALSE(s.defaults.fill) << label << ": the rest of the file still applies";
        EXPECT_EQ(refusedLine(key), !c.accepted) << label << ": " << ::testing::PrintToString(log.recent());
        // Maps the key to its field; a key that is neither show_seconds nor reward_seconds is
        // taken as load_timeout_seconds, so a new key needs its own branch.
        auto field = [&](const TestAdNetworkSettings& n) {
            if (key == "show_seconds") return n.showSeconds;
            return key == "reward_seconds" ? n.rewardSeconds : n.loadTimeoutSeconds;
        };
        EXPECT_EQ(field(s), c.accepted ? std::stod(c.value) : field(defaults)) << label;
    }
    // A unit's delay: its own line, the unit keeps the default delay.
    log = Log();
    // Two delays are bad at once, the shared default and that of u1, while u2 has a good one to
    // show that its neighbours do not affect it.
    const auto s = TestAdNetworkSettings::load(
        write(R"({"default": {"delay": 1e308}, "units": {"u1": {"delay": -1, "fill": false}, "u2": {"delay": 4}}})"), &log);
    EXPECT_EQ(s.defaults.delay, defaults.defaults.delay);
    // The file's own default was refused too, so u1 falls back past it to the built-in delay, not
    // to 1e308.
    EXPECT_EQ(s.unit("u1").delay, defaults.defaults.delay);
    // Only the bad number of u1 is dropped; its other setting is still read.
    EXPECT_FALSE(s.unit("u1").fill);
    EXPECT_EQ(s.unit("u2").delay, 4);
    EXPECT_TRUE(refusedLine("delay"));
}

}  // namespace
}  // namespace orrin::test
