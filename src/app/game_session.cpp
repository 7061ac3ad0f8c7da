#include "app/game_session.h"

#include <ostream>

#include "engine/device/xdg_address_opener.h"
#include "engine/store/data_dir.h"
#include "platform/recording_address_opener.h"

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
}

void GameSession::useAddressOpener(bool desktop) {
    if (desktop) addresses_ = std::make_unique<XdgAddressOpener>(rt_.log());
    else addresses_ = std::make_unique<RecordingAddressOpener>(&rt_.log());
    rt_.setService<AddressOpener>(addresses_.get());
}

void GameSession::flush() {
    if (prefs_) prefs_->flush();
}

}  // namespace orrin::app
