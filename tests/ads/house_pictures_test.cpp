// The run's house-ad pictures against a loopback server: a large picture decoded once,
// off the frame, at the size shown; a picture the cache cannot take fetched once a run
// with one line saying why; and every failed download saying why on its own line.
#include <httplib.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <thread>

#include "ad_caller_fixture.h"
#include "ads/adicon_loader.h"
#include "ads/adicon_shower.h"
#include "ads/house_pictures.h"

namespace orrin::test {
namespace {

// A single shade compresses very well: at side 1024 the file stays small while the decoded picture
// takes 4,194,304 bytes. The cast makes the whole product a size_t.
std::string png(int side, unsigned char shade) {
    std::string out;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, shade);
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, side, side, 4, pixels.data(), side * 4);
    return out;
}

// The real decoder behind a gate the test opens: a decode still under way leaves the
// frames running, and every decode is counted.
class GatedDecoder : public PictureDecoder {
public:
    TextureRef decode(const std::string& bytes, const std::string& name) const override { return inner.decode(bytes, name); }
    // The decoding is done right here, before the call returns; only the news of it is held back.
    // A test can therefore decide the exact frame in which the picture becomes ready, with no
    // thread to wait for.
    std::shared_ptr<PendingPicture> decodeScaled(std::string bytes, std::string name, int maxSide) const override {
        ++decodes;
        return std::make_shared<Gated>(*this, StbPictureDecoder::decodeFitted(bytes, name, maxSide));
    }
    StbPictureDecoder inner;
    // Mutable because the interface's decode methods are const. Only decodeScaled counts; a plain
    // decode passes through unnoticed.
    mutable int decodes = 0;
    // One gate for every pending picture: opening it finishes them together.
    bool open = false;

private:
    // Holds a reference to the decoder, which must outlive it. picture() does not look at the
    // gate, so the caller has to ask isDone() first.
    struct Gated : PendingPicture {
        Gated(const GatedDecoder& d, TextureRef t) : owner(d), texture(std::move(t)) {}
        bool isDone() override { return owner.open; }
        TextureRef picture() override { return texture; }
        const GatedDecoder& owner;
        TextureRef texture;
    };
};

// A loopback site that counts the requests for each path.
class CountingSite {
public:
    // The port is bound before the thread starts, so address() is right as soon as the constructor
    // returns.
    CountingSite() {
        port_ = server.bind_to_any_port("127.0.0.1");
        serving_ = std::thread([this] { server.listen_after_bind(); });
    }
    ~CountingSite() {
        // stop() makes the listening call return, and only then can the join succeed. Destroying a
        // thread that is still joinable would end the program.
        server.stop();
        serving_.join();
    }
    void serve(const std::string& path, std::string body) {
        // The body is captured by value because the handler runs later, on a server thread, when
        // the arguments of serve are long gone.
        server.Get(path, [this, path, body](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(body, "image/png");
        });
    }
    std::string address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Public so that a test can add routes with their own behaviour; requests to those are not
    // counted.
    httplib::Server server;
    // One total for the paths registered through serve. It is atomic because server threads raise
    // it while the test reads it.
    std::atomic<int> hits{0};

private:
    int port_ = 0;
    std::thread serving_;
};

class HousePicturesTest : public AdCallerTest {
protected:
    HousePicturesTest() {
        AdIDs::checkAdIcon = true;
        AdIDs::is_ParsingDone = true;
        AdIDs::icon_linkKey = "#icon";
        AdIDs::fullinters_linkKey = "%fulladd";
    }
    GameObject& showIcon() {
        GameObject& menu = rt.createObject("Menu");
        GameObject& icon = content::addHouseAdIcon(rt, menu, {{0, 0}, {110, 110}});
        icon.setActive(true);
        return icon;
    }
    // Adds one for each line that starts with the prefix, each comparison giving 0 or 1.
    int count(const std::string& prefix) {
        int n = 0;
        for (const auto& l : rt.log().recent()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(HousePicturesTest, ALargePictureIsDecodedOnceOffTheFrameAndKeptAtTheSizeShown) {
    GatedDecoder decoder;
    rt.setService<PictureDecoder>(&decoder);
    // The large picture goes straight into the cache under the name the loader would give it, and
    // the two flags below report the loader as finished. The address in the list supplies only the
    // package name.
    writeFile(folders.persistent / "com.big#icon.png", png(1024, 90));
    AdIDs::Iconlist = {"http://127.0.0.1:1/pics/com.big.png"};
    AdIDs::icon_firstload = AdIDs::icon_iterate = true;
    GameObject& icon = showIcon();
    // Half a second with the gate shut: a shower that waited for the picture inside a frame would
    // never get this far.
    frames(30);
    Image* view = icon.getComponent<Image>();
    EXPECT_FALSE(view->enabled()) << "the frames go on while the picture decodes";
    decoder.open = true;
    frames(2);
    ASSERT_TRUE(view->enabled());
    ASSERT_TRUE(view->texture);
    EXPECT_EQ(view->texture->width, kHouseIconSide) << "kept at the size shown, not 1024";
    EXPECT_EQ(view->texture->height, kHouseIconSide);
    frames(60 * 12);  // more than three turns of the rotation over the one entry
    EXPECT_EQ(decoder.decodes, 1) << "decoded once a run";
    EXPECT_EQ(view->texture->width, kHouseIconSide);
}

TEST_F(HousePicturesTest, APictureTheCacheCannotTakeIsFetchedOnceAndSaysWhyOnce) {
    const struct {
        const char* what;
        // 304 characters, beyond the 255 that common file systems allow for a single name, so the
        // cache file cannot be created.
        std::string package;
        bool unwritable;
    } cases[] = {
        {"a package name too long for a file", "com." + std::string(300, 'a'), false},
        {"a data folder that cannot be written", "com.fine", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is static and would carry over from the case before; the flags the loader
        // reads are set again after the reset.
        ads::resetRunState();
        AdIDs::checkAdIcon = AdIDs::is_ParsingDone = true;
        AdIDs::icon_linkKey = "#icon";
        Runtime run;  // a fresh run with the fixture's services
        MemoryPrefs store;
        // A copy, so that redirecting the data folder leaves the fixture's own folders untouched.
        AppFolders where = folders;
        if (c.unwritable) {
            where.persistent = dir.path() / "a-file";
            // A plain file stands where the folder should be. Creating anything below it fails
            // even for a user whom permission bits do not stop.
            writeFile(where.persistent, "not a folder");
        }
        run.setPrefs(&store);
        run.setService<AppFolders>(&where);
        run.setService<AdSettings>(&settings);
        CurlWeb curl(&run);
        run.setService<WebRequests>(&curl);
        run.setService<PictureDecoder>(&pictures);
        CountingSite site;
        site.serve("/pics", png(8, 40));
        AdIDs::Iconlist = {site.address("/pics/" + c.package + ".png")};
        run.instantiate(*content::buildAdTemplates(run).iconLoader);
        // At most 600 frames. The short sleep gives the server thread and the transfer real time,
        // since the frames themselves pass much faster than a sixtieth of a second.
        for (int i = 0; i < 600 && !AdIDs::icon_iterate; ++i) {
            run.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_TRUE(AdIDs::icon_firstload) << "the picture is there for the run";
        GameObject& menu = run.createObject("Menu");
        GameObject& icon = content::addHouseAdIcon(run, menu, {{0, 0}, {110, 110}});
        icon.setActive(true);
        // 12 seconds of rotation over the single entry, so a picture that was not remembered would
        // be fetched, and reported, again.
        for (int i = 0; i < 60 * 12; ++i) run.frame(1.0 / 60);
        EXPECT_TRUE(icon.getComponent<Image>()->enabled());
        // The disk never held this picture, so one hit shows that the later turns use what is kept
        // in memory.
        EXPECT_EQ(site.hits.load(), 1) << "fetched once a run";
        int kept = 0;
        for (const auto& l : run.log().recent()) kept += l.find("kept for this run only") != std::string::npos;
        EXPECT_EQ(kept, 1) << "and said why once";
    }
}

TEST_F(HousePicturesTest, AFailedDownloadSaysWhyOnItsOwnLine) {
    CountingSite site;
    site.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Three times the half second allowed below, so the timeout comes well before the reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "image/png");
    });
    // Five times the cap set below.
    site.server.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'x'), "image/png"); });
    site.server.Get("/away", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    site.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    settings.downloadTimeoutSeconds = 0.5;
    settings.maxPictureBytes = 1000;
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/slow", "timed out after 0.5 s"},
        {"/big", "larger than the size cap of 1000 bytes"},
        {"/away", "refused redirect to file:///etc/passwd"},
        {"/gone", "HTTP status 404"},
    };
    // The runtime and its log are shared by the cases. Waiting for the nth failure line keeps an
    // earlier case's line from ending the wait too soon.
    int failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ++failures;
        ads::resetRunState();
        AdIDs::checkAdIcon = true;
        AdIDs::icon_linkKey = "#icon";
        AdIDs::fullinters_linkKey = "%fulladd";
        // The last segment only names the package; the request goes to the path before it, which
        // is why the expected line carries the address without /com.x.png.
        AdIDs::Iconlist = {site.address(std::string(c.path) + "/com.x.png")};
        rt.instantiate(*templates.iconLoader);
        ASSERT_TRUE(framesUntil([&] { return count("Icon not find.") == failures; }));
        // One copy is kept, so the iterators below belong to the same list.
        const std::vector<std::string> log = rt.log().recent();
        // Searching from the end finds this case's line and not one left by an earlier case.
        const auto at = std::find(log.rbegin(), log.rend(), "Icon not find.");
        // If the failure were the newest line, the step back below would leave the list.
        ASSERT_NE(at, log.rbegin()) << "a line follows it";
        // On a reverse iterator, prev moves towards the end of the log: this is the line written
        // right after the failure.
        const std::string& why = *std::prev(at);
        EXPECT_EQ(why.rfind("download failed: " + site.address(c.path) + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        frames(2);
    }
}

}  // namespace
}  // namespace orrin::test
