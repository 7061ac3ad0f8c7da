#include "app/game_session.h"

#include <ostream>

#include "engine/store/data_dir.h"

namespace orrin::app {

GameSession::GameSession(std::ostream& echo) {
    rt_.log().addHook([&echo](std::string_view line) { echo << line << '\n'; });
    rt_.setPhysics(&world_);
    rt_.setService<AppControl>(&quit_);
    rt_.setService<SpriteLibrary>(&sprites_);
}

GameSession::~GameSession() { flush(); }

void GameSession::openDataDir(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& packaged) {
    rt_.log().setFile(dir / "orrin.log");
    prefs_ = std::make_unique<SqlitePrefs>(dir / "prefs.db", rt_.log());
    rt_.setPrefs(prefs_.get());
    folders_ = {packaged ? *packaged : packagedDataDir(), dir};
    rt_.setService<AppFolders>(&folders_);
}

void GameSession::attachAdServices(DevicePlatform platform, NetworkMode network, bool headless) {
    ads_ = std::make_unique<AdServices>(rt_, AdServiceOptions{platform, network, folders_.packaged, headless});
}

void GameSession::flush() {
    if (prefs_) prefs_->flush();
}

}  // namespace orrin::app
