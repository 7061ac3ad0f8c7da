/*
 * Sets up a runtime in stages and saves its settings at the end. The constructor attaches what
 * needs no files; openDataDir then claims the data folder and adds the log file, settings, folders
 * and navigation. attachAdServices must follow it, because it reads the packaged path from
 * folders_. The runtime is handed plain pointers, while the session keeps ownership.
 */
#include "app/game_session.h"

#include <unistd.h>

#include <ostream>

#include "engine/device/xdg_address_opener.h"
#include "engine/store/data_dir.h"
#include "platform/recording_address_opener.h"

namespace orrin::app {

GameSession::GameSession(std::ostream& echo) {
    // The hook keeps a reference, so the stream must outlive the session's logging.
    rt_.log().addHook([&echo](std::string_view line) { echo << line << '\n'; });
    rt_.setPhysics(&world_);
    rt_.setService<AppControl>(&quit_);
    rt_.setService<SpriteLibrary>(&sprites_);
}

// Runs before any member is destroyed, so the last save can still log. With no folder opened there
// is no store and flush does nothing.
GameSession::~GameSession() { flush(); }

namespace {

// A frame waits this long at most for another process's write; a write that still
// finds the store locked is kept and tried again a second later. Other processes'
// changes are read in on the frame after the store's files show them, and once a second.
constexpr SqlitePrefsOptions kGameStore{std::chrono::milliseconds(5000), std::chrono::milliseconds(200),
                                        std::chrono::milliseconds(1000), false, std::chrono::milliseconds(1000)};

}  // namespace

void GameSession::openDataDir(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& packaged) {
    const std::filesystem::path lockFile = dir / "orrin.lock";
    FileLock::Failure failure;
    // With a zero wait, a folder in use is refused at once. Only a held lock stops the run; any
    // other failure leaves instance_ empty and is logged below.
    instance_ = FileLock::acquire(lockFile, std::chrono::milliseconds(0), &failure);
    if (!instance_ && failure.held) {
        const std::string holder = FileLock::readNote(lockFile);
        throw DataDirInUse("the data folder " + dir.string() + " is in use by another running game" +
                           (holder.empty() ? "" : " (pid " + holder + ")") +
                           "; close that one first, or give this one another --data-dir");
    }
    // Set only after the lock check, so a refused second game does not touch the running one's
    // log.
    rt_.log().setFile(dir / "orrin.log");
    if (instance_)
        instance_->writeNote(std::to_string(::getpid()));
    else
        rt_.log().write("data folder: cannot lock " + lockFile.string() + " (" + failure.reason +
                        "); a second game on this folder would not be stopped");
    prefs_ = std::make_unique<SqlitePrefs>(dir / "prefs.db", rt_.log(), kGameStore);
    rt_.setPrefs(prefs_.get());
    // Filled before the ad services are made from it.
    folders_ = {packaged ? *packaged : packagedDataDir(), dir};
    rt_.setService<AppFolders>(&folders_);
    navigation_ = std::make_unique<nav::RecastNavMeshBuilder>(dir / "navmesh");
    rt_.setService<NavMeshBuilder>(navigation_.get());
}

void GameSession::poll() {
    if (prefs_) prefs_->poll();
}

void GameSession::useAddressOpener(bool desktop) {
    if (desktop) addresses_ = std::make_unique<XdgAddressOpener>(rt_.log());
    else addresses_ = std::make_unique<RecordingAddressOpener>(&rt_.log());
    rt_.setService<AddressOpener>(addresses_.get());
}

void GameSession::attachAdServices(DevicePlatform platform, NetworkMode network, bool headless) {
    ads_ = std::make_unique<AdServices>(rt_, AdServiceOptions{platform, network, folders_.packaged, headless});
}

void GameSession::flush() {
    if (prefs_) prefs_->flush();
}

}  // namespace orrin::app
