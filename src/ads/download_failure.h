#pragma once
// Why an ad download failed, as the line logged after the failure's own line
// ("filenotfound", "Icon not find."): the address and the reason (a time-out, the size
// cap, a refused redirect, the server's status).
#include <string>

#include "platform/web.h"

namespace orrin::ads {

// `request` is null when none was made (no web service, or not an http or https address).
std::string downloadFailure(const std::string& address, const WebRequest* request);

}  // namespace orrin::ads
