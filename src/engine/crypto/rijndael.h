#pragma once
// Rijndael with 128-, 192- or 256-bit blocks and keys, table-driven (one table look-up
// per state byte and round), and CBC with PKCS #7 padding over it. With a 128-bit
// block it is AES; the ad configuration envelope uses the 256-bit block, which runs on
// the CPU's AES instructions where it has them (rijndael_ni.h) and on the tables elsewhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orrin {

class Rijndael {
public:
    // Fastest takes the AES instructions when the block is 256 bits and the CPU has
    // them; Tables always runs the table rounds (the tests run both on the same vectors).
    enum class Engine { Fastest, Tables };

    // key: 16, 24 or 32 bytes; blockBytes: 16, 24 or 32. Throws std::invalid_argument.
    Rijndael(std::span<const std::uint8_t> key, int blockBytes, Engine engine = Engine::Fastest);
    int blockBytes() const { return nb_ * 4; }
    bool usesAesInstructions() const { return ni_; }
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    // CBC over whole blocks; in and out may be the same buffer. chain holds the vector
    // and is left at the last cipher block, for the next call.
    void encryptCbc(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const;
    void decryptCbc(const std::uint8_t* iv, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const;

private:
    static constexpr int kMaxWords = 8 * 15;  // Nb * (Nr + 1) at most
    // Row shifts are 1, 2, 3 up to 192-bit blocks and 1, 3, 4 for the 256-bit block.
    int nb_, nk_, nr_;
    bool ni_ = false;
    std::array<std::uint32_t, kMaxWords> ek_{}, dk_{};
    // The same round keys as bytes in state order, for the instructions.
    std::array<std::uint8_t, 4 * kMaxWords> niEnc_{}, niDec_{};
};

// PKCS #7: 1 to one block of padding bytes, each holding the count.
std::vector<std::uint8_t> cbcEncrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> plain);
// Throws CipherError when the length is not whole blocks or any padding byte is wrong.
std::vector<std::uint8_t> cbcDecrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> data);

}  // namespace orrin
