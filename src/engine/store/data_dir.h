#pragma once
// The program's folders: the per-user data folder it writes (XDG conventions)
// and the read-only data folder packaged with it.
#include <filesystem>
#include <optional>

namespace orrin {

// The override when given, else $XDG_DATA_HOME/orrin, else $HOME/.local/share/orrin,
// else a folder under the temp dir. Created if missing; throws
// std::filesystem::filesystem_error when it cannot be.
std::filesystem::path userDataDir(const std::optional<std::filesystem::path>& override = std::nullopt);

// "data" beside the running executable when it exists (an installed or built
// tree), else the source tree's data folder.
std::filesystem::path packagedDataDir();

}  // namespace orrin
