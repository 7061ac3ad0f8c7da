#pragma once
// The runtime of one game run with the engine services it hands to components.
// Members are destroyed in reverse order: the stored settings first (they may still
// log), then the runtime (its colliders go while the physics world exists), then
// the world. The navigation builder outlives the runtime, whose background loads may
// still be using it.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/ad_services.h"
#include "app/frame_loop.h"
#include "engine/navigation/recast_builder.h"
#include "engine/physics/bullet_world.h"
#include "engine/store/file_lock.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/address_opener.h"
#include "platform/app_folders.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::app {

// Another game holds the data folder: one game at a time plays on one folder.
struct DataDirInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameSession {
public:
    // Log lines are echoed to `echo`; physics and quit control are attached at once.
    explicit GameSession(std::ostream& echo);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The log file "orrin.log" and the stored settings "prefs.db" in `dir`, the app
    // folders service (the packaged folder: `packaged`, else beside the program), and
    // the navigation builder with its cache in `dir`/navmesh. Throws DataDirInUse while
    // another game runs on `dir` (`orrin prefs` may still be used beside it).
    void openDataDir(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& packaged = {});
    // The ad layer's services; after openDataDir.
    void attachAdServices(DevicePlatform platform, NetworkMode network, bool headless);
    AdServices* adServices() { return ads_.get(); }
    void flush();
    // Between frames: the store's retries of failed writes and other processes' changes.
    void poll();
    // The device's "open address": xdg-open on the desktop; a headless run only
    // records (and logs) what it was asked to open.
    void useAddressOpener(bool desktop);

    Runtime& runtime() { return rt_; }
    const QuitFlag& quitFlag() const { return quit_; }

private:
    BulletWorld world_;
    std::unique_ptr<nav::RecastNavMeshBuilder> navigation_;
    // Outlives the runtime: components may still reach the services while it tears down.
    std::unique_ptr<AdServices> ads_;
    Runtime rt_;
    QuitFlag quit_;
    AppFolders folders_;
    SpriteLibrary sprites_;
    std::optional<FileLock> instance_;  // held for the whole run
    std::unique_ptr<AddressOpener> addresses_;
    std::unique_ptr<SqlitePrefs> prefs_;
};

}  // namespace orrin::app
