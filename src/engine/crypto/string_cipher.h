#pragma once
// The ad configuration envelope: Base64 of salt (32 bytes), initialisation vector
// (32 bytes) and Rijndael-256 CBC cipher text with PKCS #7 padding; the key is
// PBKDF2-HMAC-SHA1 of the pass phrase and the salt, 1000 iterations, 32 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/config_cipher.h"

namespace orrin {

class StringCipher : public ConfigCipher {
public:
    static constexpr int DerivationIterations = 1000;
    static constexpr int Keysize = 256;

    std::string decrypt(const std::string& base64, const std::string& passPhrase) const override;
    std::string encrypt(const std::string& plain, const std::string& passPhrase) const override;
};

// Standard Base64; decoding allows spaces and line breaks and throws CipherError on
// anything else outside the alphabet, misplaced padding or a cut-off last group.
std::vector<std::uint8_t> base64Decode(const std::string& text);
std::string base64Encode(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> pbkdf2Sha1(const std::string& passPhrase, const std::uint8_t* salt, std::size_t saltBytes,
                                     int iterations, std::size_t keyBytes);

}  // namespace orrin
