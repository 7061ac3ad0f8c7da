/*
 * Keeps house-ad pictures on disk and starts their downloads. A caller builds the file path first,
 * tries the cached copy, and on a miss fetches the picture and hands the bytes back for decoding
 * and storing. An empty path means no caching: reading then finds nothing and storing only
 * decodes.
 */
#include "ads/picture_cache.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "ads/house_ad_entry.h"
#include "platform/ad_settings.h"
#include "platform/app_folders.h"
#include "platform/picture_decoder.h"
#include "platform/runtime.h"

namespace orrin::house_ads {

namespace fs = std::filesystem;

namespace {

TextureRef decode(const Runtime& rt, const std::string& bytes, const fs::path& file) {
    const PictureDecoder* d = rt.service<PictureDecoder>();
    return d ? d->decode(bytes, file.filename().string()) : nullptr;
}

}  // namespace

fs::path cacheFile(const Runtime& rt, const std::string& package, const std::string& suffix) {
    const AppFolders* folders = rt.service<AppFolders>();
    if (!folders || !isSafePackageName(package)) return {};
    // Package "com.example.game" with suffix "%fulladd" gives "com.example.game%fulladd.png". The
    // name check rejects path separators, which keeps the file inside the data folder.
    return folders->persistent / (package + suffix + ".png");
}

TextureRef readCached(const Runtime& rt, const fs::path& file) {
    std::error_code ec;
    // The error_code overload reports a file system problem as a miss instead of throwing into the
    // caller's routine.
    if (file.empty() || !fs::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    TextureRef t = decode(rt, bytes.str(), file);
    if (!t) fs::remove(file, ec);
    return t;
}

TextureRef storeDownloaded(const Runtime& rt, const fs::path& file, const std::string& bytes) {
    TextureRef t = decode(rt, bytes, file);
    if (!t || file.empty()) return t;
    const fs::path temp = file.string() + ".part";
    {
        // The inner scope closes the stream before the rename, so buffered bytes are flushed and
        // the file is no longer held open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return t;  // shown, not cached
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return t;
}

std::shared_ptr<WebRequest> fetchPicture(Runtime& rt, const std::string& address) {
    WebRequests* web = rt.service<WebRequests>();
    if (!web || !isWebAddress(address)) return nullptr;
    const AdSettings& s = adSettingsOf(rt);
    return web->get(address, {s.downloadTimeoutSeconds, s.maxPictureBytes, false});
}

}  // namespace orrin::house_ads
