/*
 * Splits house-ad entries by plain text search; a text that does not fit gives an empty result,
 * not an error.
 */
#include "ads/house_ad_entry.h"

namespace orrin::house_ads {

std::string Get_package(const std::string& text, const std::string& endkey) {
    if (text.find('/') == std::string::npos || endkey.empty() || text.find(endkey) == std::string::npos) return {};
    const std::string last = text.substr(text.rfind('/') + 1);
    const std::size_t cut = last.rfind(endkey);
    // The end key stood only in an earlier segment, as "." does in "a.b/c".
    if (cut == std::string::npos) return {};
    // With the end key ".", "x/com.a.b.png" has the last segment "com.a.b.png", cut at index 7 to
    // "com.a.b".
    return last.substr(0, cut);
}

std::string Get_link(const std::string& text) {
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) return {};
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, "dl=1") == 0) return text;
    return text.substr(0, slash);
}

bool isSafePackageName(std::string_view package) {
    bool named = false;  // "." and ".." name folders, not a file of their own
    for (char c : package) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
        named = named || c != '.';
    }
    return named;
}

}  // namespace orrin::house_ads
