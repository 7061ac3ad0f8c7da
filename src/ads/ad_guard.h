#pragma once
// Small pieces every ad component shares: SDK calls that never let an exception out
// (it is logged as the prefix and its text), opening an outside address, and the
// three-id fallback rule.
#include <exception>
#include <string>

#include "platform/runtime.h"

namespace orrin::ads {

template <class F>
void guarded(Runtime& rt, F&& f, const char* prefix = "ex-") {
    try {
        f();
    } catch (const std::exception& e) {
        rt.log().write(std::string(prefix) + e.what());
    }
}

// Hands the address to the device's address opener; without one, logs and does nothing.
void openAddress(Runtime& rt, const std::string& address);

// A failed load of a format with three ids: true (retry) after setting the next flag,
// or false after clearing both once the third id failed too.
inline bool nextIdAfterFailure(bool& first, bool& second) {
    if (!first) return first = true;
    if (!second) return second = true;
    first = second = false;
    return false;
}

// The id a fallback pair selects.
inline const std::string& pickId(bool first, bool second, const std::string& a, const std::string& b,
                                 const std::string& c) {
    return !first ? a : !second ? b : c;
}

}  // namespace orrin::ads
