#pragma once
// Loads the ad layer's product settings from a JSON file; the environment overrides
// the pass phrase (ORRIN_ADS_PASSPHRASE) and the installed packages
// (ORRIN_INSTALLED_PACKAGES, comma-separated).
#include <filesystem>

#include "platform/ad_settings.h"

namespace orrin {

class Log;

// A missing file gives the defaults; a damaged one the defaults with a log line.
AdSettings loadAdSettings(const std::filesystem::path& file, Log* log = nullptr);
void applyAdEnvironment(AdSettings& settings);

}  // namespace orrin
