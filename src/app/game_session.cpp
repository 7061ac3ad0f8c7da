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

void GameSession::openDataDir(const std::filesystem::path& dir) {
    rt_.log().setFile(dir / "orrin.log");
    prefs_ = std::make_unique<SqlitePrefs>(dir / "prefs.db", rt_.log());
    rt_.setPrefs(prefs_.get());
    folders_ = {packagedDataDir(), dir};
    rt_.setService<AppFolders>(&folders_);
    navigation_ = std::make_unique<nav::RecastNavMeshBuilder>(dir / "navmesh");
    rt_.setService<NavMeshBuilder>(navigation_.get());
}

void GameSession::flush() {
    if (prefs_) prefs_->flush();
}

}  // namespace orrin::app
