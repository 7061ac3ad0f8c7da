// Every ending of the configuration chain against a loopback server, and the one ad
// caller of the run whichever path creates it (the reader, a failed fetch, the
// level-selection fallback).
#include "adconfig/config_server.h"
#include "ads/ad_triggers.h"
#include "ads/adicon_loader.h"
#include "ads/ads_fixture.h"
#include "ads/adscaller.h"
#include "ads/reader_xml_controller.h"
#include "content/scenes/ad_objects.h"

namespace orrin::test {
namespace {

// Missing and Empty write no file: the first yields an address with nothing behind it, the second
// no address at all. The other kinds put a file in the site folder, so those chains fail, if they
// do, on the address or on the content.
enum class Remote { Good, Missing, Empty, Malformed, Undecryptable, FileAddress, Deep };

// 40,000 nested elements: about 280 KB, 370 KB as an envelope, under the download cap.
std::string deeplyNested() {
    // A level costs 7 bytes, 3 to open and 4 to close, so 40,000 levels make 280,000. The tags
    // balance, which leaves the depth as the only reason for the parser to refuse the text.
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "<e>";
    for (int i = 0; i < 40000; ++i) text += "</e>";
    return text;
}

// One row of the table, inputs first and expected state after them. The rows below are filled by
// position, so a bool inserted in the middle would shift the later values without a compile error.
struct Ending {
    const char* name;
    // What stands behind AO_UR and GO_UR in the packaged file: the second and the third stage of
    // the chain.
    Remote account, game;
    // Cuts the network only once the local stage has logged its end, while `offline` has it down
    // before the reader exists.
    bool dropNetworkAfterLocal = false;
    bool offline = false;
    // Expected once the chain has settled; `line` is the start of a line it logs.
    bool readerAlive, callerFromReader, parsingDone, loader;
    // An empty string accepts any log, for a row that has no particular line to look for.
    const char* line;
};

class ConfigChainTest : public AdsTest, public ::testing::WithParamInterface<Ending> {
protected:
    // Prepares one remote file and returns the address to write into the packaged file. It asks
    // the server for addresses, so SetUp has to create the server first.
    std::string remote(Remote kind, const std::string& name, const std::string& body) {
        switch (kind) {
            case Remote::Good: writeFile(site() / name, encrypt(body)); return server->address(name);
            case Remote::Missing: return server->address("missing-" + name);
            case Remote::Empty: return "";
            // ADDIDs is never closed before </c>. The envelope itself decrypts, so the failure
            // comes from the XML parser and not from the cipher.
            case Remote::Malformed: writeFile(site() / name, encrypt("<c><ADDIDs AO_N=\"x\"></c>")); return server->address(name);
            // The body is valid and only the phrase differs, so the download succeeds and the
            // error arises after it.
            case Remote::Undecryptable: writeFile(site() / name, cipher.encrypt(body, "another phrase")); return server->address(name);
            // The file exists and holds a valid body; the scheme of its address is thus the one
            // thing that can get it refused.
            case Remote::FileAddress: writeFile(site() / name, encrypt(body)); return "file://" + (site() / name).string();
            case Remote::Deep: writeFile(site() / name, encrypt(deeplyNested())); return server->address(name);
        }
        // The cases above all return; this line only gives the function a value on the path after
        // the switch.
        return "";
    }
    std::filesystem::path site() const { return dir.path() / "site"; }

    // The order matters: folder, server, the two remote files, then the packaged file, which
    // embeds the addresses the earlier steps returned.
    void SetUp() override {
        std::filesystem::create_directories(site());
        server = std::make_unique<adconfig::ConfigServer>(site());
        server->start();
        const Ending& e = GetParam();
        // AO_N is left out on purpose: the test checks that this last stage sets the account name
        // back to empty. The order "myinster" is read back there too.
        const std::string game = remote(e.game, "game.xml", R"(<c><ADDIDs CheckAdmb="true" Inster_StartAdOrder="myinster"/></c>)");
        // CheckAdIcon is what calls for the icon loader. Its picture address is on the loopback
        // host, so a loader started by the full chain sends no request outside the machine.
        const std::string account =
            remote(e.account, "account.xml", R"(<c><ADDIDs CheckAdIcon="true" PakgeA="https://127.0.0.1:1/i/com.one.png"/></c>)");
        // The first stage names the account "pub", which tells a chain that stopped early from one
        // that reached the game file.
        writeFile(folders.packaged / "Data.xml",
                  encrypt("<c><ADDIDs AO_UR=\"" + account + "\" GO_UR=\"" + game + "\" AO_N=\"pub\"/></c>"));
        device.reachable = !e.offline;
    }
    void TearDown() override { server.reset(); }

    // A log line that starts with `prefix` (any line for an empty one).
    bool loggedPrefix(const std::string& prefix) {
        // rfind with position 0 can match only at the start of the line, so a prefix found further
        // in does not count.
        for (const auto& l : rt.log().recent())
            if (l.rfind(prefix, 0) == 0) return true;
        // With an empty prefix the result is true even when nothing has been logged.
        return prefix.empty();
    }
    int callers() { return static_cast<int>(rt.findObjectsOfType<Adscaller>().size()); }

    std::unique_ptr<adconfig::ConfigServer> server;
};

// Runs the chain to its end, compares the state it left with the row, then brings in the level
// selection to see that the total comes to one caller: 1 + 0 where the reader made it, 0 + 1 where
// the fallback does.
TEST_P(ConfigChainTest, EndsAsExpectedWithOneAdCaller) {
    const Ending& e = GetParam();
    content::AdTemplates t = content::buildAdTemplates(rt);
    rt.instantiate(*t.reader);
    // The network is switched off between two frames, after the local stage and before the chain
    // can finish the next one. In that row the reader goes without making a caller, and the
    // fallback has to supply it.
    if (e.dropNetworkAfterLocal) {
        ASSERT_TRUE(framesUntil([&] { return logged("localcomplete"); }));
        device.reachable = false;
    }
    // A chain settles in two ways: the reader is gone, or it stays idle after logging a missing
    // address or an "ex-" line. The instance is fetched anew on each check because it can vanish
    // between frames.
    const bool settled = framesUntil([&] {
        const auto* r = ReaderXMLController::instance.get();
        return !r || r->isDestroyed() || logged("xml path is null") || loggedPrefix("ex-");
    });
    ASSERT_TRUE(settled) << e.name;
    // A few more frames let objects created or destroyed at the ending show up in the counts
    // below.
    frames(3);
    EXPECT_TRUE(loggedPrefix(e.line)) << e.name;
    EXPECT_EQ(ReaderXMLController::instance.get() != nullptr, e.readerAlive) << e.name;
    EXPECT_EQ(callers(), e.callerFromReader ? 1 : 0) << e.name;
    EXPECT_EQ(AdIDs::is_ParsingDone, e.parsingDone) << e.name;
    // Either the loader object or its log line will do, so a loader that has already finished its
    // work is not missed.
    EXPECT_EQ(rt.findObjectOfType<AdIcon_Loader>(true) != nullptr || logged("adiconloader"), e.loader) << e.name;
    // Only the chain that completes all three stages has an order list to check; the other rows
    // must still show the local file's values.
    if (e.parsingDone) {
        EXPECT_EQ(ReaderXMLController::adorderhandler.names(0), std::vector<std::string>{"myinster"});
        EXPECT_EQ(AdIDs::Account_Name, "") << "the game-level file omits it: back to empty";
    } else {
        // This includes the rows that fail at the game stage: the account file has no AO_N either,
        // yet the name from the local file must survive it.
        EXPECT_EQ(AdIDs::Account_Name, "pub") << "the local file applied";
    }

    // The level-selection screen: the fallback creates the caller only when none exists.
    rt.createObject("Levelselectionprefab").addComponent<Levelselectionprefab>();
    frames(2);
    EXPECT_EQ(callers(), 1) << e.name;
    // Both ways to a second caller are tried while one exists: another level selection and, where
    // an idle reader is left, a direct call on it.
    rt.createObject("Levelselectionprefab2").addComponent<Levelselectionprefab>();
    if (auto* r = ReaderXMLController::instance.get()) r->start_adscallerobj();
    frames(2);
    EXPECT_EQ(callers(), 1) << e.name << ": one ad caller per run";
}

// After the two kinds the columns are: drop, offline, reader alive, caller from reader, parsing
// done, loader. A reader left alive has made no caller. A failed fetch, and likewise a refused
// address, ends the reader but makes the caller on the way out.
INSTANTIATE_TEST_SUITE_P(
    Endings, ConfigChainTest,
    ::testing::Values(
        Ending{"all three stages", Remote::Good, Remote::Good, false, false, false, true, true, true, "globalcomplete"},
        Ending{"offline after local", Remote::Good, Remote::Good, false, true, false, true, false, false, ""},
        Ending{"network lost between stages", Remote::Good, Remote::Good, true, false, false, false, false, false,
               "localcomplete"},
        Ending{"fetch error", Remote::Missing, Remote::Good, false, false, false, true, false, false, "filenotfound"},
        Ending{"fetch error at the game stage", Remote::Good, Remote::Missing, false, false, false, true, false, false,
               "filenotfound"},
        Ending{"empty address", Remote::Empty, Remote::Good, false, false, true, false, false, false, "xml path is null"},
        Ending{"malformed XML", Remote::Malformed, Remote::Good, false, false, true, false, false, false,
               "ex-malformed XML"},
        Ending{"undecryptable", Remote::Undecryptable, Remote::Good, false, false, true, false, false, false,
               "ex-"},
        Ending{"deeply nested account file", Remote::Deep, Remote::Good, false, false, true, false, false, false,
               "ex-XML nested deeper than 256 elements"},
        Ending{"deeply nested game file", Remote::Good, Remote::Deep, false, false, true, false, false, false,
               "ex-XML nested deeper than 256 elements"},
        Ending{"file address refused", Remote::FileAddress, Remote::Good, false, false, false, true, false, false,
               "address refused: remote configuration must be http or https"}),
    [](const ::testing::TestParamInfo<Ending>& info) {
        std::string n = info.param.name;
        // GoogleTest takes only letters, digits and underscores in these names, so "all three
        // stages" becomes all_three_stages. Names must still differ after the replacement. The
        // cast matters because isalnum is undefined for a negative char.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The packaged file on both routes (read at once off the phone, through a file://
// request on it): a relative folder from the command line, a hostile nesting and a
// file over the size cap.
enum class Packaged { Good, Deep, Oversized };
struct PackagedCase {
    const char* name;
    // Selects the route: Android goes through a web request for the file, Desktop reads it from
    // disk.
    DevicePlatform platform;
    bool relativeFolder;
    Packaged content;
    const char* line;  // the line it logs; nullptr when the file applies
    bool caller;       // the reader made the ad caller (offline after the local file, or a failed fetch)
};

class PackagedConfigTest : public AdsTest, public ::testing::WithParamInterface<PackagedCase> {};

// With the network down the chain cannot go beyond the packaged file, so what is checked here
// comes from that file alone, on either route.
TEST_P(PackagedConfigTest, AppliesOrLogsAndThePlayGoesOn) {
    const PackagedCase& c = GetParam();
    device.platformValue = c.platform;
    device.reachable = false;
    // 64 * 1024 is the 65536 that the desktop row expects to see in its log line.
    settings.maxConfigBytes = 64 * 1024;
    const std::string good = R"(<c><ADDIDs AO_N="pkg"/></c>)";
    const std::filesystem::path file = folders.packaged / "Data.xml";
    switch (c.content) {
        case Packaged::Good: writeFile(file, encrypt(good)); break;
        // The nested file is far over 64 KB. The cap is raised to 1 MiB so that the file reaches
        // the parser and fails on depth, not on size.
        case Packaged::Deep: settings.maxConfigBytes = 1 << 20; writeFile(file, encrypt(deeplyNested())); break;
        // The plain text is already 65,543 bytes, 7 over the cap before encryption, and it is well
        // formed, so only the size can stop it.
        case Packaged::Oversized: writeFile(file, encrypt("<c>" + std::string(64 * 1024, ' ') + "</c>")); break;
    }
    // The file has been written through the absolute path by now. From here the folder is resolved
    // against the current directory, which must not change during the test.
    if (c.relativeFolder) folders.packaged = std::filesystem::relative(folders.packaged);
    // Also proves that the fixture's folder is absolute to begin with; otherwise the other rows
    // would not test what they claim.
    ASSERT_EQ(folders.packaged.is_relative(), c.relativeFolder);
    content::AdTemplates t = content::buildAdTemplates(rt);
    rt.instantiate(*t.reader);
    // Without an expected line this stays false, so a good file settles only by the reader's end.
    // The null check comes first because find must not be given a null pointer.
    auto loggedLine = [&] {
        for (const std::string& l : rt.log().recent())
            if (c.line && l.find(c.line) != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(framesUntil([&] {
        const auto* r = ReaderXMLController::instance.get();
        return !r || r->isDestroyed() || loggedLine();
    })) << c.name;
    frames(3);
    if (c.line) {
        EXPECT_TRUE(loggedLine()) << c.name << ": " << ::testing::PrintToString(rt.log().recent());
    }
    // A refused file must leave nothing applied: the name stays empty instead of turning into
    // "pkg".
    EXPECT_EQ(AdIDs::Account_Name, c.line ? "" : "pkg") << c.name;
    EXPECT_EQ(rt.findObjectsOfType<Adscaller>().size(), c.caller ? 1u : 0u) << c.name;
    EXPECT_EQ(ReaderXMLController::instance.get() != nullptr, !c.caller) << c.name << ": an idle reader stays";
    // The game plays on, and the level selection brings the ad caller where the reader did not.
    rt.createObject("Levelselectionprefab").addComponent<Levelselectionprefab>();
    // Half a second of play at 60 frames a second: long enough for a second caller to appear if
    // one were made, and the count must be exactly one.
    frames(30);
    EXPECT_EQ(rt.findObjectsOfType<Adscaller>().size(), 1u) << c.name;
}

// The same oversized file ends differently by route. On the phone it is a failed fetch, so the
// reader makes the caller and goes; on the desktop the reader logs the limit and stays idle.
INSTANTIATE_TEST_SUITE_P(
    Routes, PackagedConfigTest,
    ::testing::Values(
        PackagedCase{"phone relative folder", DevicePlatform::Android, true, Packaged::Good, nullptr, true},
        PackagedCase{"desktop relative folder", DevicePlatform::Desktop, true, Packaged::Good, nullptr, true},
        PackagedCase{"phone deeply nested", DevicePlatform::Android, false, Packaged::Deep,
                     "ex-XML nested deeper than 256 elements", false},
        PackagedCase{"desktop deeply nested", DevicePlatform::Desktop, false, Packaged::Deep,
                     "ex-XML nested deeper than 256 elements", false},
        PackagedCase{"phone over the size cap", DevicePlatform::Android, false, Packaged::Oversized, "filenotfound",
                     true},
        PackagedCase{"desktop over the size cap", DevicePlatform::Desktop, false, Packaged::Oversized,
                     "Data.xml is larger than the limit of 65536 bytes", false}),
    [](const ::testing::TestParamInfo<PackagedCase>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
}  // namespace orrin::test

namespace orrin::test {
namespace {

// Off the phone the packaged file is read from disk at once, and no app counts as installed.
TEST_F(AdsTest, DesktopReadsThePackagedFileDirectly) {
    device.platformValue = DevicePlatform::Desktop;
    device.reachable = false;
    // The app is listed as installed from the start, so the desktop's "no" below can come only
    // from the platform.
    device.installed = {"com.one"};
    writeFile(folders.packaged / "Data.xml", encrypt(R"(<c><ADDIDs AO_N="desk"/></c>)"));
    content::AdTemplates t = content::buildAdTemplates(rt);
    rt.instantiate(*t.reader);
    frames(1);
    EXPECT_EQ(AdIDs::Account_Name, "desk") << "parsed within the start-up's frame, no web request";
    // The values are there one frame before the ad caller, hence the second step.
    frames(1);
    EXPECT_EQ(rt.findObjectsOfType<Adscaller>().size(), 1u);
    // A second reader that serves only to ask the question. The installed list does not change
    // between the two calls; switching the platform alone turns the answer.
    auto& probe = rt.createDetached<ReaderXMLController>();
    EXPECT_FALSE(probe.isapppresent("com.one"));
    device.platformValue = DevicePlatform::Android;
    EXPECT_TRUE(probe.isapppresent("com.one"));
}

}  // namespace
}  // namespace orrin::test
