#pragma once
// Which addresses the game may hand to the browser or the store app: http, https
// and store ("market://") addresses, nothing that a program receiving it could read
// as something else (no spaces, quotes, control characters or backslashes).
#include <string>
#include <string_view>

namespace orrin {

// Empty when the address may be opened, else why not.
std::string addressRefusal(std::string_view address);
// The address as a log line may show it: quoted, cut to 200 characters, anything
// unprintable as '?'.
std::string addressForLog(std::string_view address);

}  // namespace orrin
