// The publisher's tool: encrypt, decrypt and check, the shipped packaged file, and
// the pass phrase from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "adconfig/adconfig.h"
#include "support/temp_dir.h"

namespace orrin::test {
namespace {

// Drives the publisher's tool in process: tool() passes the arguments to adconfig::run with string
// streams and keeps the exit code and both outputs in a ToolRun. Encrypt and decrypt print their
// result, so each test writes that text to a file in its own TempDir for the next command to read.
// The exit codes checked are 0 for success, 1 for a file that is refused and 2 for a command line
// that can't be used.
struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = adconfig::run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Adconfig, EncryptDecryptCheckRoundTrip) {
    TempDir dir;
    const std::string plain =
        R"(<c><ADDIDs AdmbBan_ID="mine" Inster_StartAdOrder="admob,myinster" CheckAdmb="true" CheckAdIcon="true" PakgeA="https://p.example/a/com.one.png"/></c>)";
    // The stream is a temporary, closed and flushed at the end of this statement, so the tool
    // finds the whole file when it opens it next.
    std::ofstream(dir.path() / "plain.xml") << plain;
    const ToolRun sealed = tool({"encrypt", (dir.path() / "plain.xml").string()});
    // Asserted rather than expected, because every later step reads the sealed text.
    ASSERT_EQ(sealed.code, 0) << sealed.err;
    std::ofstream(dir.path() / "sealed.xml") << sealed.out;
    const ToolRun opened = tool({"decrypt", (dir.path() / "sealed.xml").string()});
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, plain);
    const ToolRun check = tool({"check", (dir.path() / "sealed.xml").string()});
    ASSERT_EQ(check.code, 0) << check.err;
    const std::string& report = check.out;
    // The headings cut the report into stages, and section() relies on their order: local,
    // account, game. Each slice runs from its own heading up to the next one.
    const auto local = report.find("stage local:"), account = report.find("stage account:"), game = report.find("stage game:");
    ASSERT_TRUE(local != std::string::npos && account != std::string::npos && game != std::string::npos) << report;
    auto section = [&](std::size_t from, std::size_t to) { return report.substr(from, to - from); };
    EXPECT_NE(section(local, account).find("Admobbanner = mine"), std::string::npos);
    EXPECT_NE(section(local, account).find("order 0 (Inster_StartAdOrder): [admob] [myinster]"), std::string::npos);
    // The file says CheckAdIcon="true", yet the local stage has to report false: house ads stay
    // off at that stage.
    EXPECT_NE(section(local, account).find("checkAdIcon = false"), std::string::npos);
    // The line break belongs to the pattern: it proves the value is empty, where "Admobbanner = "
    // alone would also match "Admobbanner = mine".
    EXPECT_NE(section(account, game).find("Admobbanner = \n"), std::string::npos) << "the account file sets no ids";
    EXPECT_NE(section(account, game).find("Iconlist = https://p.example/a/com.one.png"), std::string::npos);
    EXPECT_NE(section(game, report.size()).find("order 0 (Inster_StartAdOrder): [admob] [myinster]"), std::string::npos);

    // Exit 1 is for a file whose content is refused, 2 for an unknown command or a missing option.
    EXPECT_EQ(tool({"check", (dir.path() / "plain.xml").string()}).code, 1) << "plain text is not an envelope";
    EXPECT_EQ(tool({"unknown", "x"}).code, 2);
    EXPECT_EQ(tool({"serve", dir.path().string()}).code, 2) << "serve needs --port";
}

// What the game would use: the game-level stage sets orders only when its own
// CheckAdmb passes the t-rule ("yes" has no t).
TEST(Adconfig, CheckShowsGameLevelOrdersOnlyWhereTheGameTakesThem) {
    struct Case {
        const char* checkAdmb;  // nullptr: absent
        bool ordersSet;
    };
    // "t" passes although it is no real word for true: the rule looks for the letter, not for the
    // word.
    for (const Case& c : {Case{nullptr, false}, Case{"yes", false}, Case{"false", false}, Case{"true", true},
                          Case{"t", true}}) {
        TempDir dir;
        std::string attributes = R"(Inster_StartAdOrder="myinster")";
        // A null value leaves the attribute out altogether, which is a different input from
        // CheckAdmb="".
        if (c.checkAdmb) attributes += std::string(" CheckAdmb=\"") + c.checkAdmb + "\"";
        std::ofstream(dir.path() / "plain.xml") << "<c><ADDIDs " + attributes + "/></c>";
        const ToolRun sealed = tool({"encrypt", (dir.path() / "plain.xml").string()});
        std::ofstream(dir.path() / "sealed.xml") << sealed.out;
        const ToolRun check = tool({"check", (dir.path() / "sealed.xml").string()});
        ASSERT_EQ(check.code, 0) << check.err;
        // The game stage is the last section, so the slice runs to the end of the report. Without
        // the heading, substr throws and the test fails.
        const std::string game = check.out.substr(check.out.find("stage game:"));
        const std::string label = c.checkAdmb ? c.checkAdmb : "absent";
        // One of the two lines must appear and the other must not, so a report with both or
        // neither fails in each case.
        EXPECT_EQ(game.find("order 0 (Inster_StartAdOrder): [myinster]") != std::string::npos, c.ordersSet) << label;
        EXPECT_EQ(game.find("orders: not set (CheckAdmb absent or not true)") != std::string::npos, !c.ordersSet)
            << label;
        // This searches the whole report. In the cases where the game stage takes no orders, the
        // match can't come from its section.
        EXPECT_NE(check.out.find("order 0 (Inster_StartAdOrder): [myinster]"), std::string::npos)
            << "the local and account stages always take them";
    }
}

// Hostile files end with a message and exit 1: no crash, no silent success.
TEST(Adconfig, RefusesHostileFiles) {
    TempDir dir;
    std::string deep;
    // The nesting is well formed but 40000 levels deep against a limit of 256, so depth is the
    // only reason to refuse it. A recursive parser without a limit could run out of stack here.
    for (int i = 0; i < 40000; ++i) deep += "<e>";
    for (int i = 0; i < 40000; ++i) deep += "</e>";
    std::ofstream(dir.path() / "deep.xml") << deep;
    std::ofstream(dir.path() / "good.xml") << "<c><ADDIDs AO_N=\"x\"/></c>";
    const ToolRun deepSealed = tool({"encrypt", (dir.path() / "deep.xml").string()});
    const ToolRun goodSealed = tool({"encrypt", (dir.path() / "good.xml").string()});
    // Encrypt seals the text without judging its depth; the limit shows only when check parses the
    // opened file.
    ASSERT_EQ(deepSealed.code, 0);
    std::ofstream(dir.path() / "deep.env") << deepSealed.out;
    std::string good = goodSealed.out;
    // With the break gone, the junk continues the Base64 line itself. Neither the space nor the
    // '-' belongs to the standard Base64 alphabet.
    good.pop_back();  // the line break
    std::ofstream(dir.path() / "junk.env") << good + "-trailing junk\n";
    struct Case {
        const char* command;
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"check", "deep.env", "XML nested deeper than 256 elements"},
                          Case{"decrypt", "junk.env", "not Base64 text"}, Case{"check", "junk.env", "not Base64 text"}}) {
        const ToolRun r = tool({c.command, (dir.path() / c.file).string()});
        EXPECT_EQ(r.code, 1) << c.command << ' ' << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    std::ofstream(dir.path() / "good.env") << goodSealed.out;
    EXPECT_EQ(tool({"decrypt", (dir.path() / "good.env").string()}).code, 0) << "control: the same envelope alone";
}

TEST(Adconfig, ShippedFileHasTestIdsAndNoRemoteAddresses) {
    const ToolRun check = tool({"check", std::string(ORRIN_SOURCE_DATA_DIR) + "/Data.xml"});
    ASSERT_EQ(check.code, 0) << check.err;
    // Only the local stage is kept, so the ids and addresses below are those read from the shipped
    // file at that stage.
    const std::string local = check.out.substr(0, check.out.find("stage account:"));
    EXPECT_NE(local.find("Admobbanner = orrin-test-"), std::string::npos);
    EXPECT_NE(local.find("Account_UR = \n"), std::string::npos);
    EXPECT_NE(local.find("Game_UR = \n"), std::string::npos);
    EXPECT_EQ(check.out.find("Orr1nHuntAds2k6"), std::string::npos) << "the pass phrase is never printed";
}

TEST(Adconfig, PassPhraseFromTheEnvironment) {
    TempDir dir;
    std::ofstream(dir.path() / "plain.xml") << "<c/>";
    // The last argument, 1, replaces a value that is already set. The environment belongs to the
    // whole process, so the variable must be unset again before other tests run the tool.
    setenv("ORRIN_ADS_PASSPHRASE", "another phrase 1", 1);
    const ToolRun sealed = tool({"encrypt", (dir.path() / "plain.xml").string()});
    std::ofstream(dir.path() / "sealed.xml") << sealed.out;
    // Must run before unsetenv: the file opens only under the phrase that sealed it.
    EXPECT_EQ(tool({"decrypt", (dir.path() / "sealed.xml").string()}).out, "<c/>");
    unsetenv("ORRIN_ADS_PASSPHRASE");
    // With the variable gone the tool uses another phrase, so the same file must now fail with a
    // message under the tool's name, not print garbage.
    const ToolRun wrong = tool({"decrypt", (dir.path() / "sealed.xml").string()});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("orrin-adconfig: "), std::string::npos);
}

}  // namespace
}  // namespace orrin::test
