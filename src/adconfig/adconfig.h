#pragma once
// orrin-adconfig: the publisher's tool for the ad configuration files.
//   encrypt FILE   plain XML in, the envelope (Base64) out
//   decrypt FILE   the envelope in, plain XML out
//   check FILE     what the file sets at each stage: AdIDs fields and order table
//   serve DIR --port N   a loopback web server over DIR
// The pass phrase is the ad settings' (ORRIN_ADS_PASSPHRASE overrides it).
#include <iosfwd>
#include <string>
#include <vector>

namespace orrin::adconfig {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orrin::adconfig
