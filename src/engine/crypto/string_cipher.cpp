/*
 * Turns text into a Base64 envelope under a pass phrase and back again. Encryption draws a random
 * salt and vector, derives the key from pass phrase and salt, encrypts, and puts salt and vector
 * in front of the cipher text. Decryption cuts the decoded bytes at the same offsets and derives
 * the same key from the salt it finds there, so both directions must agree on sizes and
 * iterations. Failures detected here surface as CipherError.
 */
#include "engine/crypto/string_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <span>

#include "engine/crypto/rijndael.h"

namespace orrin {

namespace {

constexpr std::size_t kSaltBytes = 32, kIvBytes = 32;

// OpenSSL's decoder stops quietly at a '-' and drops whatever follows it, so the text
// is checked whole first: the standard alphabet, at most two '=' and only at the end,
// a multiple of four characters; spaces, tabs and line breaks anywhere.
void checkBase64(const std::string& text) {
    std::size_t count = 0, padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // A third '=' fails this test and, not being in the alphabet, is rejected below; so is a
        // letter after padding: "QQ=A" throws at offset 3.
        if (c == '=' && padding < 2) {
            ++padding;
        } else if (!alphabet || padding > 0) {
            throw CipherError("not Base64 text: unexpected character at offset " + std::to_string(i));
        }
        // Counts '=' too but not white space, so "QQ==" split over two lines still makes four.
        ++count;
    }
    if (count % 4 != 0) throw CipherError("not Base64 text: its length is not a multiple of four");
}

}  // namespace

std::vector<std::uint8_t> base64Decode(const std::string& text) {
    checkBase64(text);
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 4);
    EVP_ENCODE_CTX* ctx = EVP_ENCODE_CTX_new();
    if (!ctx) throw CipherError("out of memory");
    EVP_DecodeInit(ctx);
    int n = 0, tail = 0;
    const int ok = EVP_DecodeUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<int>(text.size()));
    // Zero from the update only means the data has ended, so just negative results count as
    // failure. The final call writes behind the n bytes already decoded.
    const int fin = ok < 0 ? -1 : EVP_DecodeFinal(ctx, out.data() + n, &tail);
    EVP_ENCODE_CTX_free(ctx);
    if (ok < 0 || fin < 0) throw CipherError("not Base64 text");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    // The extra byte takes the terminating NUL that EVP_EncodeBlock writes but leaves out of its
    // result: 5 bytes need 9 here, then shrink to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::vector<std::uint8_t> pbkdf2Sha1(const std::string& passPhrase, const std::uint8_t* salt, std::size_t saltBytes,
                                     int iterations, std::size_t keyBytes) {
    std::vector<std::uint8_t> key(keyBytes);
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt, static_cast<int>(saltBytes),
                          iterations, EVP_sha1(), static_cast<int>(keyBytes), key.data()) != 1)
        throw CipherError("key derivation failed");
    return key;
}

std::string StringCipher::decrypt(const std::string& base64, const std::string& passPhrase) const {
    const std::vector<std::uint8_t> bytes = base64Decode(base64);
    // Padding adds at least one byte, so even an empty text fills one 32-byte block: the shortest
    // envelope is 96 bytes.
    if (bytes.size() < kSaltBytes + kIvBytes + 32) throw CipherError("envelope too short");
    const std::span<const std::uint8_t> all(bytes);
    const auto key = pbkdf2Sha1(passPhrase, bytes.data(), kSaltBytes, DerivationIterations, Keysize / 8);
    const Rijndael cipher(key, 32);
    const auto plain = cbcDecrypt(cipher, all.subspan(kSaltBytes, kIvBytes), all.subspan(kSaltBytes + kIvBytes));
    return {plain.begin(), plain.end()};
}

std::string StringCipher::encrypt(const std::string& plain, const std::string& passPhrase) const {
    std::vector<std::uint8_t> head(kSaltBytes + kIvBytes);
    if (RAND_bytes(head.data(), static_cast<int>(head.size())) != 1) throw CipherError("no random bytes");
    const auto key = pbkdf2Sha1(passPhrase, head.data(), kSaltBytes, DerivationIterations, Keysize / 8);
    const Rijndael cipher(key, 32);
    const std::span<const std::uint8_t> text(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    // The subspan is the vector, the last 32 bytes of head. Encrypt before the insert below, which
    // may reallocate head and leave the span dangling.
    const auto body = cbcEncrypt(cipher, std::span<const std::uint8_t>(head).subspan(kSaltBytes), text);
    head.insert(head.end(), body.begin(), body.end());
    return base64Encode(head);
}

}  // namespace orrin
