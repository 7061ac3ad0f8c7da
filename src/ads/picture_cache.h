#pragma once
// The house-ad picture cache in the persistent data folder: one file per promoted app
// and kind, "<package><suffix>.png", holding the downloaded bytes as received. A file
// is written through a temporary file renamed only once the bytes decode; a cached
// file that no longer decodes is deleted so it is fetched again.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render.h"
#include "platform/web.h"

namespace orrin {
class Runtime;
}

namespace orrin::house_ads {

// Empty when the package name is not safe as a file name or there is no data folder.
std::filesystem::path cacheFile(const Runtime& rt, const std::string& package, const std::string& suffix);
// The cached picture, or nullptr (a file that fails to decode is deleted).
TextureRef readCached(const Runtime& rt, const std::filesystem::path& file);
// Decodes and stores downloaded bytes; nullptr (and nothing written) when they do not decode.
TextureRef storeDownloaded(const Runtime& rt, const std::filesystem::path& file, const std::string& bytes);
// A picture download (web addresses only, size-capped, timed out); nullptr when refused.
std::shared_ptr<WebRequest> fetchPicture(Runtime& rt, const std::string& address);

}  // namespace orrin::house_ads
