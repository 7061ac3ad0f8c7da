// Rijndael-256 on the AES instructions. The state is two 128-bit halves (columns 0-3 and
// 4-7); each instruction runs an AES round on one half. An AES round is SubBytes,
// ShiftRows, MixColumns and the key, and only ShiftRows differs from the 256-bit block's
// round: it moves row r of four columns by r, where the wide block moves its rows of
// eight columns by 0, 1, 3 and 4. SubBytes works byte by byte, so before each round a
// blend (which half each byte comes from) and a shuffle (where in the half it goes)
// place every byte so that the instruction's own shift lands it where the wide shift
// wants it. Decryption does the same in front of the inverse shift.
//
// Built with -maes -msse4.1 -mssse3: everything here has internal linkage or is reached
// through rijndael.cpp only after supported(), so no instruction of these sets runs on a
// CPU without them.
#include "engine/crypto/rijndael_ni.h"

#if defined(__AES__) && defined(__SSE4_1__) && defined(__SSSE3__)

#include <immintrin.h>

namespace orrin::rijndael_ni {

namespace {

struct Permutation {
    std::uint8_t blend[16];    // 0x80: the byte comes from the other half
    std::uint8_t shuffle[16];  // source byte of each byte, within the half
};

// Byte 4c + r of a half is row r of column c. For the first half (the second is the same
// with the halves swapped, as column c + 4 wants column (wanted + 4) mod 8): the
// instruction's shift brings column `from` into column c, and the wide shift wants
// column `wanted` of the whole state there.
constexpr Permutation permutation(bool inverse) {
    constexpr int shift[4] = {0, 1, 3, 4};
    Permutation p{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
            const int wanted = inverse ? (c + 8 - shift[r]) % 8 : (c + shift[r]) % 8;
            const int at = 4 * (wanted % 4) + r;  // where the blend leaves that byte
            p.blend[at] = wanted >= 4 ? 0x80 : 0x00;
            p.shuffle[4 * from + r] = static_cast<std::uint8_t>(at);
        }
    return p;
}

constexpr Permutation kForward = permutation(false);
constexpr Permutation kInverse = permutation(true);

__m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

struct Masks {
    __m128i blend, shuffle;
};

Masks masks(const Permutation& p) { return {load(p.blend), load(p.shuffle)}; }

void rearrange(const Masks& m, __m128i& a, __m128i& b) {
    const __m128i first = _mm_blendv_epi8(a, b, m.blend);
    const __m128i second = _mm_blendv_epi8(b, a, m.blend);
    a = _mm_shuffle_epi8(first, m.shuffle);
    b = _mm_shuffle_epi8(second, m.shuffle);
}

struct RoundKeys {
    __m128i k[2 * (kRounds + 1)];
    explicit RoundKeys(const std::uint8_t* bytes) {
        for (int i = 0; i < 2 * (kRounds + 1); ++i) k[i] = load(bytes + 16 * i);
    }
};

void encryptOne(const RoundKeys& rk, const Masks& m, __m128i& a, __m128i& b) {
    a = _mm_xor_si128(a, rk.k[0]);
    b = _mm_xor_si128(b, rk.k[1]);
    for (int r = 1; r < kRounds; ++r) {
        rearrange(m, a, b);
        a = _mm_aesenc_si128(a, rk.k[2 * r]);
        b = _mm_aesenc_si128(b, rk.k[2 * r + 1]);
    }
    rearrange(m, a, b);
    a = _mm_aesenclast_si128(a, rk.k[2 * kRounds]);
    b = _mm_aesenclast_si128(b, rk.k[2 * kRounds + 1]);
}

// N blocks side by side: each round's instructions of one block wait on the one before,
// so other blocks fill the gap.
template <int N>
void decryptLanes(const RoundKeys& rk, const Masks& m, __m128i* a, __m128i* b) {
#pragma GCC unroll 4
    for (int i = 0; i < N; ++i) {
        a[i] = _mm_xor_si128(a[i], rk.k[0]);
        b[i] = _mm_xor_si128(b[i], rk.k[1]);
    }
    for (int r = 1; r < kRounds; ++r) {
        const __m128i ka = rk.k[2 * r], kb = rk.k[2 * r + 1];
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i) {
            rearrange(m, a[i], b[i]);
            a[i] = _mm_aesdec_si128(a[i], ka);
            b[i] = _mm_aesdec_si128(b[i], kb);
        }
    }
#pragma GCC unroll 4
    for (int i = 0; i < N; ++i) {
        rearrange(m, a[i], b[i]);
        a[i] = _mm_aesdeclast_si128(a[i], rk.k[2 * kRounds]);
        b[i] = _mm_aesdeclast_si128(b[i], rk.k[2 * kRounds + 1]);
    }
}

// N blocks of CBC: every cipher block is read before any plain block is written, so
// the buffers may be the same. prevA/prevB hold the cipher block before the group.
template <int N>
void decryptGroup(const RoundKeys& rk, const Masks& m, const std::uint8_t* in, std::uint8_t* out, __m128i& prevA,
                  __m128i& prevB) {
    __m128i a[N], b[N];
#pragma GCC unroll 4
    for (int i = 0; i < N; ++i) {
        a[i] = load(in + 32 * i);
        b[i] = load(in + 32 * i + 16);
    }
    decryptLanes<N>(rk, m, a, b);
    a[0] = _mm_xor_si128(a[0], prevA);
    b[0] = _mm_xor_si128(b[0], prevB);
#pragma GCC unroll 4
    for (int i = 1; i < N; ++i) {
        a[i] = _mm_xor_si128(a[i], load(in + 32 * (i - 1)));
        b[i] = _mm_xor_si128(b[i], load(in + 32 * (i - 1) + 16));
    }
    prevA = load(in + 32 * (N - 1));
    prevB = load(in + 32 * (N - 1) + 16);
#pragma GCC unroll 4
    for (int i = 0; i < N; ++i) {
        store(out + 32 * i, a[i]);
        store(out + 32 * i + 16, b[i]);
    }
}

}  // namespace

bool supported() {
    static const bool yes =
        __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
    return yes;
}

void prepareKeys(const std::uint32_t* words, std::uint8_t* enc, std::uint8_t* dec) {
    for (int i = 0; i < 8 * (kRounds + 1); ++i)
        for (int byte = 0; byte < 4; ++byte) enc[4 * i + byte] = static_cast<std::uint8_t>(words[i] >> (24 - 8 * byte));
    for (int r = 0; r <= kRounds; ++r) {
        const std::uint8_t* from = enc + 32 * (kRounds - r);
        __m128i a = load(from), b = load(from + 16);
        if (r != 0 && r != kRounds) {
            a = _mm_aesimc_si128(a);
            b = _mm_aesimc_si128(b);
        }
        store(dec + 32 * r, a);
        store(dec + 32 * r + 16, b);
    }
}

void encryptCbc(const std::uint8_t* enc, std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                std::size_t blocks) {
    const RoundKeys rk(enc);
    const Masks m = masks(kForward);
    __m128i a = load(chain), b = load(chain + 16);
    for (std::size_t at = 0; at < blocks; ++at, in += 32, out += 32) {
        a = _mm_xor_si128(a, load(in));
        b = _mm_xor_si128(b, load(in + 16));
        encryptOne(rk, m, a, b);
        store(out, a);
        store(out + 16, b);
    }
    store(chain, a);
    store(chain + 16, b);
}

void decryptCbc(const std::uint8_t* dec, const std::uint8_t* iv, const std::uint8_t* in, std::uint8_t* out,
                std::size_t blocks) {
    constexpr int kLanes = 4;
    const RoundKeys rk(dec);
    const Masks m = masks(kInverse);
    __m128i prevA = load(iv), prevB = load(iv + 16);
    std::size_t at = 0;
    for (; at + kLanes <= blocks; at += kLanes) decryptGroup<kLanes>(rk, m, in + 32 * at, out + 32 * at, prevA, prevB);
    for (; at < blocks; ++at) decryptGroup<1>(rk, m, in + 32 * at, out + 32 * at, prevA, prevB);
}

}  // namespace orrin::rijndael_ni

#else  // built without the instructions (another CPU family): the table rounds only

#include <cstdlib>

namespace orrin::rijndael_ni {

bool supported() { return false; }
void prepareKeys(const std::uint32_t*, std::uint8_t*, std::uint8_t*) { std::abort(); }
void encryptCbc(const std::uint8_t*, std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::size_t) { std::abort(); }
void decryptCbc(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::size_t) {
    std::abort();
}

}  // namespace orrin::rijndael_ni

#endif
