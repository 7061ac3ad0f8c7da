/*
 * Builds the log line from the address and the first reason that applies: no request, a request
 * without error text, or its error.
 */
#include "ads/download_failure.h"

namespace orrin::ads {

std::string downloadFailure(const std::string& address, const WebRequest* request) {
    const std::string why = !request ? (isWebAddress(address) ? "no web access" : "address refused: only http and https")
                            : request->error().empty() ? "no body received" : request->error();
    return "download failed: " + (address.empty() ? std::string("(no address)") : address) + ": " + why;
}

}  // namespace orrin::ads
