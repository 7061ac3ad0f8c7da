/*
 * Builds AdSettings in three layers: the struct's defaults, then the JSON file if it can be read,
 * then two environment variables. loadAdSettings() fills a separate copy and takes it over only
 * when the whole file has been read. Bounded numbers go through takeNumber(), which refuses a bad
 * value alone.
 */
#include "engine/ads/ad_settings_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/ads/settings_number.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace orrin {

namespace {

// A time-out of 0 would mean none, and a cap must stay a cap.
constexpr NumberRange kTimeout{0, 600, false};
constexpr NumberRange kBytes{1, 256.0 * 1024 * 1024, true, true};

// An absent key leaves `into` as it was; a value of the wrong type throws, and the caller then
// drops the whole file.
template <class T>
void take(const nlohmann::json& j, const char* key, T& into) {
    if (j.contains(key)) into = j.at(key).get<T>();
}

}  // namespace

AdSettings loadAdSettings(const std::filesystem::path& file, Log* log) {
    AdSettings s;
    std::ifstream in(file);
    if (in) {
        try {
            const nlohmann::json j = json_text::parse(std::string(std::istreambuf_iterator<char>(in), {}));
            AdSettings read;
            take(j, "pass_phrase", read.passPhrase);
            take(j, "installed_packages", read.installedPackages);
            take(j, "own_package", read.ownPackage);
            take(j, "store_page_prefix", read.storePagePrefix);
            take(j, "store_search_prefix", read.storeSearchPrefix);
            take(j, "privacy_address", read.privacyAddress);
            take(j, "account_address", read.accountAddress);
            take(j, "game_address", read.gameAddress);
            const std::string name = "ad settings " + file.string();
            takeNumber(j, "download_timeout_seconds", read.downloadTimeoutSeconds, kTimeout, name, log);
            takeNumber(j, "max_config_bytes", read.maxConfigBytes, kBytes, name, log);
            takeNumber(j, "max_picture_bytes", read.maxPictureBytes, kBytes, name, log);
            s = read;
        } catch (const std::exception& e) {
            if (log) log->write("ad settings " + file.string() + " unreadable, defaults used: " + e.what());
        }
    }
    applyAdEnvironment(s);
    return s;
}

void applyAdEnvironment(AdSettings& s) {
    // A variable that is set but empty leaves the pass phrase as it is.
    if (const char* phrase = std::getenv("ORRIN_ADS_PASSPHRASE"); phrase && *phrase) s.passPhrase = phrase;
    if (const char* list = std::getenv("ORRIN_INSTALLED_PACKAGES")) {
        // A set variable replaces the list outright, even with nothing when it is empty. "a,,b"
        // gives a and b; spaces are kept as part of a name.
        s.installedPackages.clear();
        std::string item;
        for (const char* p = list;; ++p) {
            if (*p == ',' || *p == '\0') {
                if (!item.empty()) s.installedPackages.push_back(item);
                item.clear();
                if (!*p) break;
            } else {
                item += *p;
            }
        }
    }
}

}  // namespace orrin
