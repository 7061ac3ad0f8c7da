#pragma once
// Rijndael with the 256-bit block on the CPU's AES instructions. Only rijndael_ni.cpp is
// compiled for those instructions, so nothing here may be called unless supported() holds.
// Round keys are bytes in state order (byte 4c + r is row r of column c), 32 per round.
#include <cstddef>
#include <cstdint>

namespace orrin::rijndael_ni {

constexpr int kRounds = 14;                      // every key size, with the 256-bit block
constexpr int kKeyBytes = 32 * (kRounds + 1);

// The CPU has AES, SSE4.1 and SSSE3, and this build holds the code for them.
bool supported();

// From the expanded key's words (row 0 in the top byte): the cipher's round keys, and the
// equivalent inverse cipher's (rounds reversed, the inner ones through inverse mix-columns).
void prepareKeys(const std::uint32_t* words, std::uint8_t* enc, std::uint8_t* dec);

// CBC over whole blocks; chain holds the vector and is left at the last cipher block.
// in and out may be the same buffer.
void encryptCbc(const std::uint8_t* enc, std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                std::size_t blocks);
void decryptCbc(const std::uint8_t* dec, const std::uint8_t* iv, const std::uint8_t* in, std::uint8_t* out,
                std::size_t blocks);

}  // namespace orrin::rijndael_ni
