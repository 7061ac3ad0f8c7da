/*
 * Maps a package and a kind to a file, reads that file back within a size cap and replaces it
 * through a ".part" file. Problems are reported as an empty path, empty bytes, a reason text or a
 * null request, which the caller has to test.
 */
#include "ads/picture_cache.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ads/house_ad_entry.h"
#include "platform/ad_settings.h"
#include "platform/app_folders.h"
#include "platform/runtime.h"

namespace orrin::house_ads {

namespace fs = std::filesystem;

namespace {
// Longer names than most file systems take (a ".part" is added while writing).
constexpr std::size_t kMaxFileName = 250;
}  // namespace

fs::path cacheFile(const Runtime& rt, const std::string& package, const std::string& suffix) {
    const AppFolders* folders = rt.service<AppFolders>();
    if (!folders || !isSafePackageName(package)) return {};
    const std::string name = package + suffix + ".png";
    // 250 characters and the five of ".part" make 255.
    if (name.size() > kMaxFileName) return {};
    return folders->persistent / name;
}

std::string readCached(const fs::path& file, std::size_t maxBytes) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return {};
    const auto size = fs::file_size(file, ec);
    // A file over the cap is not opened at all; the caller sees the same empty result as for a
    // missing one.
    if (ec || size > maxBytes) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string writeCached(const fs::path& file, const std::string& bytes) {
    if (file.empty()) return "no cache file for this name";
    const fs::path temp = file.string() + ".part";
    {
        // The enclosing block closes the stream before the rename, since some systems refuse to
        // rename an open file. The flush brings out buffered write errors before the test.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            // Taken before the removal, which may overwrite errno.
            const std::string why = std::strerror(errno);
            std::error_code ec;
            fs::remove(temp, ec);
            return "cannot write " + temp.string() + ": " + why;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (!ec) return {};
    // Taken before the removal, which reuses ec.
    const std::string why = ec.message();
    fs::remove(temp, ec);
    return "cannot write " + file.string() + ": " + why;
}

std::shared_ptr<WebRequest> fetchPicture(Runtime& rt, const std::string& address) {
    WebRequests* web = rt.service<WebRequests>();
    if (!web || !isWebAddress(address)) return nullptr;
    const AdSettings& s = adSettingsOf(rt);
    return web->get(address, {s.downloadTimeoutSeconds, s.maxPictureBytes, false});
}

}  // namespace orrin::house_ads
