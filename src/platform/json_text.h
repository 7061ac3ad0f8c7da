#pragma once
// JSON text from files and scripts that a player or a server may have edited. The
// parse refuses nesting deeper than any of the game's files needs before it builds
// the value (so neither the parse nor anything walking the value later recurses
// without bound), and a value quoted in a message is cut to a readable length.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orrin::json_text {

// Arrays and objects inside one another: the deepest shipped file uses 6.
inline constexpr int kMaxDepth = 16;
// A quoted value in a message.
inline constexpr std::size_t kShownChars = 60;

// The text is not JSON, or nests deeper than allowed; what() says which and where,
// cut to a readable length.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws Error.
nlohmann::json parse(std::string_view text, int maxDepth = kMaxDepth);
// Never throws: nullopt with the reason in `error`.
std::optional<nlohmann::json> tryParse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);

// The value as compact JSON, at most `maxChars` characters ("..." ends a cut one);
// walks only as much of the value as it shows.
std::string shown(const nlohmann::json& value, std::size_t maxChars = kShownChars);

}  // namespace orrin::json_text
