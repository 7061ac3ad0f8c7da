#pragma once
// The app's folders: a read-only packaged data folder shipped with the game and a
// persistent per-user data folder. Registered as a runtime service by the app.
#include <filesystem>

namespace orrin {

struct AppFolders {
    std::filesystem::path packaged;
    std::filesystem::path persistent;
};

}  // namespace orrin
