// The ad layer's costs: Rijndael-256 CBC decryption (AES instructions and table rounds)
// beside OpenSSL's AES-256-CBC on the same bytes, the whole decryption of a 20 KB configuration (PBKDF2 included),
// and a main-menu frame while the configuration reader and the house-ad loader wait
// on the network.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "ads/ad_ids.h"
#include "ads/ad_run_state.h"
#include "ads/reader_xml_controller.h"
#include "app/ad_services.h"
#include "content/scenes/ad_objects.h"
#include "content/scenes/scene_registry.h"
#include "engine/crypto/rijndael.h"
#include "engine/crypto/string_cipher.h"
#include "platform/ad_settings.h"
#include "platform/app_folders.h"
#include "platform/memory_prefs.h"
#include "state/scene_names.h"

namespace orrin {
namespace {

constexpr std::size_t kBytes = 1 << 20;

std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

void rijndael256CbcDecrypt(benchmark::State& state, Rijndael::Engine engine) {
    const auto key = randomBytes(32, 1), iv = randomBytes(32, 2);
    const Rijndael cipher(key, 32, engine);
    const auto sealed = cbcEncrypt(cipher, iv, randomBytes(kBytes, 3));
    for (auto _ : state) benchmark::DoNotOptimize(cbcDecrypt(cipher, iv, sealed));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sealed.size()));
    state.counters["aes_instructions"] = cipher.usesAesInstructions() ? 1 : 0;
}

// The path the game takes: the AES instructions where the CPU has them.
void BM_Rijndael256CbcDecrypt(benchmark::State& state) { rijndael256CbcDecrypt(state, Rijndael::Engine::Fastest); }
BENCHMARK(BM_Rijndael256CbcDecrypt);

// The table rounds, the fallback on other CPUs.
void BM_Rijndael256CbcDecryptTables(benchmark::State& state) { rijndael256CbcDecrypt(state, Rijndael::Engine::Tables); }
BENCHMARK(BM_Rijndael256CbcDecryptTables);

void BM_OpenSslAes256CbcDecrypt(benchmark::State& state) {
    const auto key = randomBytes(32, 1), iv = randomBytes(16, 2);
    const Rijndael aes(key, 16);
    const auto sealed = cbcEncrypt(aes, iv, randomBytes(kBytes, 3));
    std::vector<std::uint8_t> out(sealed.size() + 32);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int n = 0, tail = 0;
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
        EVP_DecryptUpdate(ctx, out.data(), &n, sealed.data(), static_cast<int>(sealed.size()));
        EVP_DecryptFinal_ex(ctx, out.data() + n, &tail);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_OpenSslAes256CbcDecrypt);

// The same table code on the 128-bit block, for the side-by-side with OpenSSL.
void BM_RijndaelAes256CbcDecrypt(benchmark::State& state) {
    const auto key = randomBytes(32, 1), iv = randomBytes(16, 2);
    const Rijndael aes(key, 16);
    const auto sealed = cbcEncrypt(aes, iv, randomBytes(kBytes, 3));
    for (auto _ : state) benchmark::DoNotOptimize(cbcDecrypt(aes, iv, sealed));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_RijndaelAes256CbcDecrypt);

std::string configOf(std::size_t bytes) {
    std::string xml = "<AdConfig>";
    for (int i = 0; xml.size() < bytes; ++i)
        xml += "<ADDIDs AdmbBan_ID=\"orrin-test-0000000000000001/10000000" + std::to_string(i % 100) +
               "\" Inster_StartAdOrder=\"admob,unityad,myinster\" CheckBanner=\"true\"/>";
    return xml + "</AdConfig>";
}

void BM_Decrypt20KConfigWithKeyDerivation(benchmark::State& state) {
    const StringCipher cipher;
    const std::string phrase = AdSettings{}.passPhrase;  // the product's default
    const std::string sealed = cipher.encrypt(configOf(20 * 1024), phrase);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.decrypt(sealed, phrase));
}
BENCHMARK(BM_Decrypt20KConfigWithKeyDerivation)->Unit(benchmark::kMillisecond);

// A port that takes connections and never answers: requests to it stay in flight.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd_); }
    std::string address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_MainMenuFrameWhileAdsLoad(benchmark::State& state) {
    ads::resetRunState();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orrin-ads-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SilentPort silent;
    Runtime rt;
    MemoryPrefs prefs;
    AppFolders folders{dir, dir};
    rt.setPrefs(&prefs);
    rt.setService<AppFolders>(&folders);
    // The game's own ad services, as a headless run on the phone platform has them.
    app::AdServices services(rt, {DevicePlatform::Android, NetworkMode::Reachable, dir, true});
    std::ofstream(dir / "Data.xml") << services.cipher.encrypt(
        "<c><ADDIDs AO_UR=\"" + silent.address("account.xml") + "\" Inster_StartAdOrder=\"admob\"/></c>",
        services.settings.passPhrase);

    content::registerScenes(rt);
    rt.loadSceneNow(scenes::kMainMenu);
    content::addMainMenuAdObjects(rt);
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);  // the packaged file is parsed, the next one is on its way
    AdIDs::checkAdIcon = true;
    AdIDs::Iconlist = {silent.address("icons/one/com.one.png"), silent.address("icons/two/com.two.png")};
    AdIDs::FullInst_list = {silent.address("full/three/com.three.png")};
    content::AdTemplates t = content::buildAdTemplates(rt);
    rt.instantiate(*t.iconLoader);
    for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);
    if (!ReaderXMLController::instance.get()) {
        state.SkipWithError("the reader should still be waiting");
    }
    for (auto _ : state) rt.frame(1.0 / 60);
    state.counters["requests"] = static_cast<double>(services.web.running());
    ads::resetRunState();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFrameWhileAdsLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin
