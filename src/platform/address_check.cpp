/*
 * Tests an address for length, scheme and then byte by byte, returning the first reason against
 * it, and makes addresses printable for the log.
 */
#include "platform/address_check.h"

#include <array>

namespace orrin {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;
constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};

}  // namespace

std::string addressRefusal(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddressLength) return "the address is longer than 2048 characters";
    std::string_view scheme;
    for (std::string_view s : kSchemes)
        if (address.substr(0, s.size()) == s) scheme = s;
    if (scheme.empty()) return "only http, https and market addresses are opened";
    if (address.size() == scheme.size()) return "the address names nothing after " + std::string(scheme);
    // Read as unsigned: as negative signed values, bytes from 0x80 up would be refused as control
    // characters.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
        if (c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return "the address holds a quote, a backslash or an angle bracket";
    }
    return {};
}

std::string addressForLog(std::string_view address) {
    constexpr std::size_t kShown = 200;
    std::string out = "\"";
    // Works on bytes, so a two-byte UTF-8 character shows as two question marks.
    for (unsigned char c : address.substr(0, kShown)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    out += address.size() > kShown ? "...\"" : "\"";
    return out;
}

}  // namespace orrin
