#pragma once
// The runtime of one game run with the engine services it hands to components.
// Members are destroyed in reverse order: the stored settings first (they may still
// log), then the runtime (its colliders go while the physics world exists), then
// the world.
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "app/ad_services.h"
#include "app/frame_loop.h"
#include "engine/physics/bullet_world.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/app_folders.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::app {

class GameSession {
public:
    // Log lines are echoed to `echo`; physics and quit control are attached at once.
    explicit GameSession(std::ostream& echo);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The log file "orrin.log" and the stored settings "prefs.db" in `dir`, and the
    // app folders service (the packaged folder: `packaged`, else beside the program).
    void openDataDir(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& packaged = {});
    // The ad layer's services; after openDataDir.
    void attachAdServices(DevicePlatform platform, NetworkMode network, bool headless);
    AdServices* adServices() { return ads_.get(); }
    void flush();

    Runtime& runtime() { return rt_; }
    const QuitFlag& quitFlag() const { return quit_; }

private:
    BulletWorld world_;
    // Outlives the runtime: components may still reach the services while it tears down.
    std::unique_ptr<AdServices> ads_;
    Runtime rt_;
    QuitFlag quit_;
    AppFolders folders_;
    SpriteLibrary sprites_;
    std::unique_ptr<SqlitePrefs> prefs_;
};

}  // namespace orrin::app
