// Rijndael CBC against an independent implementation (vectors in the fixtures) and
// against OpenSSL's AES-256-CBC, on the table rounds and on the AES instructions, and
// the configuration envelope with its failures.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/crypto/rijndael.h"
#include "engine/crypto/rijndael_ni.h"
#include "engine/crypto/string_cipher.h"

namespace orrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes two digits at a time; a lone last digit is dropped, and an empty string gives no bytes.
Bytes hex(const std::string& h) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

// A missing file leaves the stream empty and parse throws, so the test fails instead of passing on
// no vectors.
nlohmann::json vectors() {
    std::ifstream in(std::string(ORRIN_TEST_FIXTURES) + "/ads/rijndael_vectors.json");
    return nlohmann::json::parse(in);
}

using Engine = Rijndael::Engine;
// Where the CPU lacks the AES instructions both entries run the table rounds.
constexpr Engine kEngines[] = {Engine::Fastest, Engine::Tables};

const char* nameOf(Engine e) { return e == Engine::Tables ? "tables" : "fastest"; }

// Keeps the low byte of each draw. The callers seed the generator with fixed numbers, so a failure
// repeats with the same data.
Bytes randomBytes(std::mt19937& gen, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

TEST(Rijndael, MatchesTheIndependentVectorsForBothBlockSizesOnEveryPath) {
    const auto v = vectors();
    // A loop over an empty list would pass without checking anything.
    ASSERT_GE(v["cbc"].size(), 20u);
    for (Engine engine : kEngines)
        for (const auto& c : v["cbc"]) {
            // The vectors give the block size in bits and the cipher takes bytes: 256 becomes 32.
            const int block = c["block_bits"].get<int>() / 8;
            const Rijndael cipher(hex(c["key"]), block, engine);
            const Bytes iv = hex(c["iv"]), plain = hex(c["plain"]), expected = hex(c["cipher"]);
            const std::string where = std::string(nameOf(engine)) + " block " + std::to_string(block) + " length " +
                                      std::to_string(plain.size());
            EXPECT_EQ(cbcEncrypt(cipher, iv, plain), expected) << where;
            EXPECT_EQ(cbcDecrypt(cipher, iv, expected), plain) << where;
        }
}

TEST(Rijndael, TakesTheAesInstructionsOnlyForTheWideBlockWhereTheCpuHasThem) {
    const Bytes key(32, 9);
    // Compared with what the CPU reports, so the test holds on machines with and without the
    // instructions. The other three lines must be false everywhere: tables forced, or a block that
    // is not 32 bytes wide.
    EXPECT_EQ(Rijndael(key, 32).usesAesInstructions(), rijndael_ni::supported());
    EXPECT_FALSE(Rijndael(key, 32, Engine::Tables).usesAesInstructions());
    EXPECT_FALSE(Rijndael(key, 16).usesAesInstructions());
    EXPECT_FALSE(Rijndael(key, 24).usesAesInstructions());
}

// The instructions' path against the table rounds on random data: every key size, block
// counts around the four blocks decrypted side by side, single blocks, in place, and
// each path reading what the other wrote.
TEST(Rijndael, TheAesInstructionPathAgreesWithTheTableRounds) {
    // Without the instructions the fast cipher would itself use the tables, and the comparison
    // would prove nothing.
    if (!rijndael_ni::supported()) GTEST_SKIP() << "no AES instructions here";
    std::mt19937 gen(11);
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
        const Bytes key = randomBytes(gen, keyBytes);
        const Rijndael fast(key, 32), tables(key, 32, Engine::Tables);
        ASSERT_TRUE(fast.usesAesInstructions());
        // Thirteen is three groups of four and one over, so the counts reach each remainder from 0
        // to 3, both with and without full groups before it.
        for (std::size_t blocks = 1; blocks <= 13; ++blocks) {
            const Bytes iv = randomBytes(gen, 32), plain = randomBytes(gen, 32 * blocks);
            const std::string where = "key " + std::to_string(keyBytes) + " blocks " + std::to_string(blocks);
            // encryptCbc writes to the chain it is given, so each path gets its own copy and iv
            // stays intact for the decryptions below.
            Bytes chainFast = iv, chainTables = iv, sealedFast(plain.size()), sealedTables(plain.size());
            fast.encryptCbc(chainFast.data(), plain.data(), sealedFast.data(), blocks);
            tables.encryptCbc(chainTables.data(), plain.data(), sealedTables.data(), blocks);
            ASSERT_EQ(sealedFast, sealedTables) << where;
            EXPECT_EQ(chainFast, Bytes(sealedFast.end() - 32, sealedFast.end())) << where << ": chain left at the last block";

            Bytes openedFast(plain.size()), inPlace = sealedTables;
            fast.decryptCbc(iv.data(), sealedTables.data(), openedFast.data(), blocks);
            EXPECT_EQ(openedFast, plain) << where;
            // In CBC each block is combined with the cipher block before it. In place, that block
            // has to be kept before the plain text overwrites it, which separate buffers would not
            // put to the test.
            fast.decryptCbc(iv.data(), inPlace.data(), inPlace.data(), blocks);
            EXPECT_EQ(inPlace, plain) << where << " in place";
            // The tables now read what the instructions wrote, the opposite direction to the check
            // above.
            inPlace = sealedFast;
            tables.decryptCbc(iv.data(), inPlace.data(), inPlace.data(), blocks);
            EXPECT_EQ(inPlace, plain) << where << " tables in place";
        }
        Bytes one = randomBytes(gen, 32), a(32), b(32);
        fast.encryptBlock(one.data(), a.data());
        tables.encryptBlock(one.data(), b.data());
        EXPECT_EQ(a, b) << "one block, key " << keyBytes;
        fast.decryptBlock(a.data(), b.data());
        EXPECT_EQ(b, one) << "one block back, key " << keyBytes;
    }
}

TEST(Rijndael, With128BitBlocksItIsOpenSslsAes256Cbc) {
    std::mt19937 gen(7);
    auto random = [&](std::size_t n) { return randomBytes(gen, n); };
    for (std::size_t length : {0u, 5u, 16u, 47u, 1000u}) {
        const Bytes key = random(32), iv = random(16), plain = random(length);
        // Padding adds between 1 and 16 bytes, so 32 spare bytes are enough for what OpenSSL
        // writes.
        Bytes expected(length + 32);
        int n = 0, tail = 0;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
        EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(ctx, expected.data() + n, &tail);
        EVP_CIPHER_CTX_free(ctx);
        // Cut to the bytes really written. An empty text still gives one block of 16, a text of 16
        // gives 32, and 47 gives 48.
        expected.resize(static_cast<std::size_t>(n + tail));
        const Rijndael aes(key, 16);
        EXPECT_EQ(cbcEncrypt(aes, iv, plain), expected) << length;
        EXPECT_EQ(cbcDecrypt(aes, iv, expected), plain) << length;
    }
}

TEST(ConfigEnvelope, DecryptsTheIndependentEnvelopes) {
    const StringCipher cipher;
    const auto v = vectors();
    for (const auto& e : v["envelopes"])
        EXPECT_EQ(cipher.decrypt(e["base64"], e["phrase"]), e["plain"].get<std::string>());
}

// A cipher text whose padding is wrong in one byte only (none for -1), under the right key.
std::string badPadding(const std::string& phrase, int wrongByteFromEnd) {
    // The first 32 bytes serve as the salt for the key and the last 32 as the initial vector. They
    // are fixed, so the damaged texts are the same on each run.
    Bytes head(64, 7);
    const Bytes key = pbkdf2Sha1(phrase, head.data(), 32, 1000, 32);
    const Rijndael cipher(key, 32);
    Bytes plain(20, 'a');
    plain.insert(plain.end(), 12, 12);  // a whole 32-byte block: 20 bytes and 12 of padding
    // Counted from the end of the 32 bytes: 1 changes plain[30] and 11 changes plain[20], the
    // first padding byte. The last byte still says 12, so a reader that looks at it alone would
    // accept the text.
    if (wrongByteFromEnd >= 0) plain[plain.size() - 1 - static_cast<std::size_t>(wrongByteFromEnd)] = 11;
    // Encrypt the block as it is: pad it with a full extra block, then drop that one.
    Bytes body = cbcEncrypt(cipher, std::span<const std::uint8_t>(head).subspan(32), plain);
    // A CBC block depends on what comes before it and not on what follows, so the first 32 bytes
    // stay valid without the extra block.
    body.resize(32);
    head.insert(head.end(), body.begin(), body.end());
    return base64Encode(head);
}

TEST(ConfigEnvelope, RoundTripsAndRefusesEveryDamagedForm) {
    const StringCipher cipher;
    const std::string doc = "<r><ADDIDs AO_N=\"x\"/></r>";
    const std::string sealed = cipher.encrypt(doc, "phrase-one");
    EXPECT_EQ(cipher.decrypt(sealed, "phrase-one"), doc);
    EXPECT_NE(cipher.encrypt(doc, "phrase-one"), sealed) << "fresh salt and vector each time";

    // Shows that the hand-built envelope itself is accepted, so the padding cases below fail for
    // the one changed byte and not for a mistake in building it.
    EXPECT_EQ(cipher.decrypt(badPadding("p", -1), "p"), std::string(20, 'a')) << "control: padding intact";
    struct Case {
        const char* what;
        std::string text;
        std::string phrase;
    };
    // The 25-byte document is padded to 32, which makes 96 bytes with salt and vector, or 128
    // characters. Cutting 8 characters leaves 26 bytes of cipher text, not a whole block; the
    // 70-byte case leaves only 6.
    const std::vector<Case> cases{
        {"wrong phrase", sealed, "phrase-two"},
        {"truncated", sealed.substr(0, sealed.size() - 8), "phrase-one"},
        {"too short", base64Encode(Bytes(70, 1)), "phrase-one"},
        {"not Base64", "@@@ not base64 @@@", "phrase-one"},
        {"padding byte 2 wrong", badPadding("p", 1), "p"},
        {"padding byte 6 wrong", badPadding("p", 5), "p"},
        {"first padding byte wrong", badPadding("p", 11), "p"},
    };
    for (const Case& c : cases) EXPECT_THROW(cipher.decrypt(c.text, c.phrase), CipherError) << c.what;
}

// Base64 is read whole: the decoder underneath would stop quietly at a '-' and decrypt
// a sound envelope with anything after it.
TEST(ConfigEnvelope, Base64IsReadWholeOrRefused) {
    const StringCipher cipher;
    const std::string doc = "<r/>";
    const std::string sealed = cipher.encrypt(doc, "p");
    ASSERT_EQ(sealed.size() % 4, 0u);
    std::string wrapped;  // line breaks and spaces are allowed anywhere
    // Pieces of 19 characters do not line up with Base64's groups of four, so breaks also fall
    // inside groups. The start i goes 0, 19, 38, alternating between even and odd, which mixes
    // both kinds of line end.
    for (std::size_t i = 0; i < sealed.size(); i += 19) wrapped += sealed.substr(i, 19) + (i % 2 ? "\r\n" : " \t\n");
    EXPECT_EQ(cipher.decrypt(wrapped, "p"), doc);
    EXPECT_EQ(base64Decode("QUI="), (Bytes{'A', 'B'}));
    EXPECT_EQ(base64Decode("QQ=="), (Bytes{'A'}));
    struct Case {
        const char* what;
        std::string text;
    };
    // Several cases keep a sound envelope or sound groups around the fault. The '_' replaces a
    // character, so the length stays right and the character alone has to cause the refusal;
    // "QUI=QUJD" is two groups that are each valid by themselves.
    const std::vector<Case> cases{
        {"junk after a '-'", sealed + "-junk"},
        {"a lone '-' at the end", sealed + "-"},
        {"a '-' inside", sealed.substr(0, 40) + "-" + sealed.substr(40)},
        {"the URL-safe alphabet", sealed.substr(0, 40) + "_" + sealed.substr(41)},
        {"text after the padding", "QUI=QUJD"},
        {"three padding characters", "QQ==="},
        {"padding in the middle", "Q=I="},
        {"a cut-off last group", sealed.substr(0, sealed.size() - 1)},
        {"a control character", sealed + "\x01"},
    };
    for (const Case& c : cases) EXPECT_THROW(cipher.decrypt(c.text, "p"), CipherError) << c.what;
}

}  // namespace
}  // namespace orrin
