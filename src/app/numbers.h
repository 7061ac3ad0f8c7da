#pragma once
// Whole-text number parsing for command-line values: "12" is an int, "12x",
// " 12" and "" are not; out-of-range values fail too.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace orrin::app {

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;  // from_chars refuses a leading plus
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

}  // namespace orrin::app
