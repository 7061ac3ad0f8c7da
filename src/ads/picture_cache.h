#pragma once
// The house-ad picture cache in the persistent data folder: one file per promoted app
// and kind, "<package><suffix>.png", holding the downloaded bytes as received. A file
// is written through a temporary file renamed once it is complete.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/web.h"

namespace orrin {
class Runtime;
}

namespace orrin::house_ads {

// Empty when the package name is not safe as a file name, too long for one, or there
// is no data folder.
std::filesystem::path cacheFile(const Runtime& rt, const std::string& package, const std::string& suffix);
// The cached bytes; empty when there is no such file (or it is larger than the cap).
std::string readCached(const std::filesystem::path& file, std::size_t maxBytes);
// Writes the bytes; an empty text when they are stored, else why not.
std::string writeCached(const std::filesystem::path& file, const std::string& bytes);
// A picture download (web addresses only, size-capped, timed out); nullptr when refused.
std::shared_ptr<WebRequest> fetchPicture(Runtime& rt, const std::string& address);

}  // namespace orrin::house_ads
