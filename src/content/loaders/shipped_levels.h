#pragma once
// The text of data/levels.json as it was at build time, compiled into the game
// (the build generates its definition) so the built-in level table is the file.
#include <string_view>

namespace orrin {

std::string_view shippedLevelsJson();

}  // namespace orrin
