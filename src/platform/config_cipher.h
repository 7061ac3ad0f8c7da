#pragma once
// The envelope of the ad configuration files, a runtime service
// (rt.service<ConfigCipher>()): Base64 text of salt (32 bytes), initialisation vector
// (32 bytes) and cipher text, keyed by a pass phrase through PBKDF2.
#include <stdexcept>
#include <string>

namespace orrin {

struct CipherError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ConfigCipher {
public:
    virtual ~ConfigCipher() = default;
    // The plain text; throws CipherError (bad Base64, too short, bad padding).
    virtual std::string decrypt(const std::string& base64, const std::string& passPhrase) const = 0;
    // A fresh random salt and vector each call.
    virtual std::string encrypt(const std::string& plain, const std::string& passPhrase) const = 0;
};

}  // namespace orrin
