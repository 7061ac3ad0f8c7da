#include "engine/store/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace orrin {

namespace fs = std::filesystem;

namespace {

// An unset or empty variable counts as absent; XDG also ignores relative paths.
std::optional<fs::path> absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path chooseUserDataDir(const std::optional<fs::path>& override) {
    if (override) return *override;
    if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) return *xdg / "orrin";
    if (auto home = absoluteFromEnv("HOME")) return *home / ".local" / "share" / "orrin";
    // The temp dir is shared between users: keep each one's apart.
    return fs::temp_directory_path() / ("orrin-" + std::to_string(getuid()));
}

}  // namespace

fs::path userDataDir(const std::optional<fs::path>& override) {
    fs::path dir = chooseUserDataDir(override);
    fs::create_directories(dir);
    return dir;
}

fs::path packagedDataDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return ORRIN_SOURCE_DATA_DIR;
}

}  // namespace orrin
