#pragma once
// House-ad entries: a picture address whose last path segment is the promoted app's
// package name, a "." and more (an extension, maybe a query); or an address ending in
// "dl=1" that is downloaded whole. Shared by the reader, the loader and the views.
#include <string>
#include <string_view>

namespace orrin::house_ads {

// The package name of an entry: the last "/" segment cut before its last `endkey`;
// empty when the text has no "/" or no `endkey`.
std::string Get_package(const std::string& text, const std::string& endkey);
// The download address: empty without a "/", the whole entry when it ends in "dl=1",
// else the entry up to its last "/".
std::string Get_link(const std::string& text);
// Letters, digits, dots and underscores only, and more than dots (not empty, not
// "." or ".."): safe as a file name and inside a store address.
bool isSafePackageName(std::string_view package);

}  // namespace orrin::house_ads
