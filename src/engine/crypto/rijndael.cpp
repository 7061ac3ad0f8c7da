/*
 * Implements the Rijndael block cipher for blocks and keys of 16, 24 or 32 bytes, with padded CBC
 * on top. The constructor expands the key once into round keys for both directions; later calls
 * run table-driven rounds, or go to rijndael_ni if the constructor chose it. cbcEncrypt() and
 * cbcDecrypt() check the vector, handle the padding and leave the chaining to the cipher's own CBC
 * methods. The lookup tables are shared by all ciphers and built on first use.
 */
#include "engine/crypto/rijndael.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/crypto/rijndael_ni.h"
#include "platform/config_cipher.h"

namespace orrin {

namespace {

struct Tables {
    std::uint8_t sbox[256], inv[256];
    std::uint32_t te[4][256], td[4][256];
    // The longest schedule, a 16-byte key with 32-byte blocks, has 8 * 15 = 120 words and reads up
    // to entry 119 / 4 - 1 = 28.
    std::uint32_t rcon[30];
};

// Doubles in the cipher's field of 256 elements: a bit shifted out at the top is folded back in,
// so 0x80 becomes 0x1b.
std::uint8_t xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication where adding is XOR: mul(s, 3) is s ^ xtime(s).
std::uint8_t mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

// The first byte goes to the top. Table lookups and store() depend on the same order, whatever the
// machine's own.
std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

std::uint32_t rotr8(std::uint32_t w) { return (w >> 8) | (w << 24); }

// Built once from the field arithmetic: the S-box as inverse plus affine map, and the
// round tables as S-box times the (inverse) mix-columns column, rotated per row.
const Tables& tables() {
    // A function-local static, so its initialization runs once even when several threads ask
    // first.
    static const Tables t = [] {
        Tables t{};
        for (int x = 0; x < 256; ++x) {
            std::uint8_t inverse = 0;
            // Finds the inverse by trial. Zero has none, so the test on x skips the search and
            // leaves it at 0.
            for (int y = 1; y < 256 && x; ++y)
                if (mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                    inverse = static_cast<std::uint8_t>(y);
                    break;
                }
            std::uint8_t s = inverse;
            std::uint8_t r = inverse;
            // XORs the inverse with its rotations by 1 to 4 bits. For x = 1 that is 1 ^ 2 ^ 4 ^ 8
            // ^ 16 = 0x1f, and the constant below makes it 0x7c.
            for (int i = 0; i < 4; ++i) {
                r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            t.sbox[x] = s;
            t.inv[s] = static_cast<std::uint8_t>(x);
        }
        for (int x = 0; x < 256; ++x) {
            const std::uint8_t s = t.sbox[x], i = t.inv[x];
            std::uint32_t e = word(mul(s, 2), s, s, mul(s, 3));
            std::uint32_t d = word(mul(i, 14), mul(i, 9), mul(i, 13), mul(i, 11));
            for (int k = 0; k < 4; ++k) {
                t.te[k][x] = e;
                t.td[k][x] = d;
                e = rotr8(e);
                d = rotr8(d);
            }
        }
        std::uint8_t rc = 1;
        for (auto& r : t.rcon) {
            r = std::uint32_t{rc} << 24;
            rc = xtime(rc);
        }
        return t;
    }();
    return t;
}

std::uint32_t subWord(const Tables& t, std::uint32_t w) {
    return word(t.sbox[w >> 24], t.sbox[(w >> 16) & 255], t.sbox[(w >> 8) & 255], t.sbox[w & 255]);
}

std::uint32_t load(const std::uint8_t* p) { return word(p[0], p[1], p[2], p[3]); }

void store(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

// Inverse mix-columns of one word, for the equivalent inverse cipher's round keys.
std::uint32_t invMix(const Tables& t, std::uint32_t w) {
    // The td tables start with the inverse S-box, so sending each byte through the S-box first
    // cancels that and leaves the column mix alone.
    return t.td[0][t.sbox[w >> 24]] ^ t.td[1][t.sbox[(w >> 16) & 255]] ^ t.td[2][t.sbox[(w >> 8) & 255]] ^
           t.td[3][t.sbox[w & 255]];
}

}  // namespace

Rijndael::Rijndael(std::span<const std::uint8_t> key, int blockBytes, Engine engine) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) throw std::invalid_argument("key of 16, 24 or 32 bytes");
    if (blockBytes != 16 && blockBytes != 24 && blockBytes != 32) throw std::invalid_argument("block of 16, 24 or 32 bytes");
    const Tables& t = tables();
    // Sizes are counted in 32-bit words: a 16-byte key with 32-byte blocks has nk_ 4, nb_ 8 and
    // nr_ 14.
    nb_ = blockBytes / 4;
    nk_ = static_cast<int>(key.size()) / 4;
    nr_ = std::max(nb_, nk_) + 6;

    const int total = nb_ * (nr_ + 1);
    for (int i = 0; i < nk_; ++i) ek_[i] = load(&key[4 * i]);
    for (int i = nk_; i < total; ++i) {
        std::uint32_t temp = ek_[i - 1];
        // The first word of each key-length group is rotated, substituted and given a round
        // constant. With a 32-byte key the word halfway, such as 12 between 8 and 16, is also
        // substituted, but not rotated.
        if (i % nk_ == 0) temp = subWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / nk_ - 1];
        else if (nk_ > 6 && i % nk_ == 4) temp = subWord(t, temp);
        ek_[i] = ek_[i - nk_] ^ temp;
    }
    // Decryption keys: rounds in reverse, inner rounds through inverse mix-columns.
    for (int r = 0; r <= nr_; ++r)
        for (int c = 0; c < nb_; ++c) {
            // With 10 rounds, decryption round 1 uses encryption round 9, mixed. The first and
            // last keys stay unmixed, since they are added outside the rounds that mix columns.
            const std::uint32_t w = ek_[(nr_ - r) * nb_ + c];
            dk_[r * nb_ + c] = (r == 0 || r == nr_) ? w : invMix(t, w);
        }
    // This flag picks the path for every later call. Only blocks of 8 words qualify, and the
    // niEnc_ and niDec_ keys are prepared, and read, only when it is set.
    ni_ = nb_ == 8 && engine == Engine::Fastest && rijndael_ni::supported();
    if (ni_) rijndael_ni::prepareKeys(ek_.data(), niEnc_.data(), niDec_.data());
}

namespace {

// One block through the rounds with the block size fixed at compile time, so every
// column index is a constant and the column loops unroll. `inverse` runs the
// equivalent inverse cipher: rows shift the other way, the inverse tables and S-box.
template <int NB, bool inverse>
void rounds(const Tables& t, const std::uint32_t* rk, int nr, const std::uint8_t* in, std::uint8_t* out) {
    // Rows shift by 1, 2 and 3 columns, but by 1, 3 and 4 when a block has 8.
    constexpr int S1 = 1, S2 = NB == 8 ? 3 : 2, S3 = NB == 8 ? 4 : 3;
    // Shifting back by S is the same as shifting on by NB - S: with 4 columns, 3 steps on is 1
    // step back.
    constexpr int C1 = inverse ? NB - S1 : S1, C2 = inverse ? NB - S2 : S2, C3 = inverse ? NB - S3 : S3;
    const auto& T = inverse ? t.td : t.te;
    const std::uint8_t* box = inverse ? t.inv : t.sbox;
    // Each new column reads four old ones, so results gather in n and are copied to s only when
    // the round is done.
    std::uint32_t s[NB], n[NB];
#pragma GCC unroll 8
    // The whole block is read before anything is written, which lets encryptCbc() pass the same
    // buffer as input and output.
    for (int c = 0; c < NB; ++c) s[c] = load(in + 4 * c) ^ rk[c];
    for (int r = 1; r < nr; ++r) {
        rk += NB;
#pragma GCC unroll 8
        for (int c = 0; c < NB; ++c)
            n[c] = T[0][s[c] >> 24] ^ T[1][(s[(c + C1) % NB] >> 16) & 255] ^ T[2][(s[(c + C2) % NB] >> 8) & 255] ^
                   T[3][s[(c + C3) % NB] & 255] ^ rk[c];
#pragma GCC unroll 8
        for (int c = 0; c < NB; ++c) s[c] = n[c];
    }
    rk += NB;
#pragma GCC unroll 8
    // The last round has no column mix, so it uses the plain S-box instead of the round tables.
    for (int c = 0; c < NB; ++c) {
        const std::uint32_t w = word(box[s[c] >> 24], box[(s[(c + C1) % NB] >> 16) & 255],
                                     box[(s[(c + C2) % NB] >> 8) & 255], box[s[(c + C3) % NB] & 255]);
        store(w ^ rk[c], out + 4 * c);
    }
}

template <bool inverse>
void runBlock(int nb, const std::uint32_t* rk, int nr, const std::uint8_t* in, std::uint8_t* out) {
    const Tables& t = tables();
    // The constructor admits only 4, 6 and 8 words, so the default case is 8.
    switch (nb) {
        case 4: return rounds<4, inverse>(t, rk, nr, in, out);
        case 6: return rounds<6, inverse>(t, rk, nr, in, out);
        default: return rounds<8, inverse>(t, rk, nr, in, out);
    }
}

}  // namespace

// On the instructions a single block is CBC from a zero vector, which leaves it as it is.
void Rijndael::encryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (!ni_) return runBlock<false>(nb_, ek_.data(), nr_, in, out);
    std::uint8_t chain[32] = {};
    rijndael_ni::encryptCbc(niEnc_.data(), chain, in, out, 1);
}

void Rijndael::decryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (!ni_) return runBlock<true>(nb_, dk_.data(), nr_, in, out);
    const std::uint8_t zero[32] = {};
    rijndael_ni::decryptCbc(niDec_.data(), zero, in, out, 1);
}

void Rijndael::encryptCbc(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const {
    if (ni_) return rijndael_ni::encryptCbc(niEnc_.data(), chain, in, out, blocks);
    const std::size_t block = static_cast<std::size_t>(blockBytes());
    for (std::size_t at = 0; at < blocks * block; at += block) {
        // On this path chain ends up holding the last cipher block, so a following call with it
        // continues the same stream.
        for (std::size_t i = 0; i < block; ++i) chain[i] ^= in[at + i];
        encryptBlock(chain, chain);
        std::memcpy(out + at, chain, block);
    }
}

void Rijndael::decryptCbc(const std::uint8_t* iv, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const {
    if (ni_) return rijndael_ni::decryptCbc(niDec_.data(), iv, in, out, blocks);
    const std::size_t block = static_cast<std::size_t>(blockBytes());
    std::uint8_t prev[32], next[32];  // copies, so out may be in
    std::memcpy(prev, iv, block);
    for (std::size_t at = 0; at < blocks * block; at += block) {
        std::memcpy(next, in + at, block);
        decryptBlock(next, out + at);
        // Undoes the chaining: the first block is XORed with the vector, each later one with the
        // cipher block before it.
        for (std::size_t i = 0; i < block; ++i) out[at + i] ^= prev[i];
        std::memcpy(prev, next, block);
    }
}

std::vector<std::uint8_t> cbcEncrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> plain) {
    const std::size_t block = static_cast<std::size_t>(cipher.blockBytes());
    if (iv.size() != block) throw CipherError("initialisation vector is not one block");
    // Between 1 and a whole block: with 16-byte blocks, 20 bytes get 12 more and 32 bytes get 16.
    // There is always padding for cbcDecrypt() to read.
    const std::size_t pad = block - plain.size() % block;
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    // A copy, because encryptCbc() overwrites its chain and the caller's vector is read-only.
    std::uint8_t chain[32];
    std::memcpy(chain, iv.data(), block);
    cipher.encryptCbc(chain, out.data(), out.data(), out.size() / block);
    return out;
}

std::vector<std::uint8_t> cbcDecrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> data) {
    const std::size_t block = static_cast<std::size_t>(cipher.blockBytes());
    if (iv.size() != block) throw CipherError("initialisation vector is not one block");
    // Refusing empty input also ensures that there is a last byte to read the padding count from.
    if (data.empty() || data.size() % block != 0) throw CipherError("cipher text is not whole blocks");
    std::vector<std::uint8_t> out(data.size());
    cipher.decryptCbc(iv.data(), data.data(), out.data(), data.size() / block);
    // Every padding byte must hold the count; a wrong key passes a one-byte check
    // about once in 256 tries.
    const std::uint8_t pad = out.back();
    // The range check comes before the loop, so a large count cannot index before the start: the
    // output is at least one block long. An ending of 3, 3, 3 passes and loses three bytes.
    bool good = pad >= 1 && pad <= block;
    for (std::size_t i = 0; good && i < pad; ++i) good = out[out.size() - 1 - i] == pad;
    if (!good) throw CipherError("bad padding (wrong pass phrase or damaged file)");
    out.resize(out.size() - pad);
    return out;
}

}  // namespace orrin
