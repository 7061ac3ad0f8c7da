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

// Exit code and captured output of one run. The tool is called in-process with string streams, so
// it sees this process's environment.
struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = adconfig::run(args, out, err);
    return {code, out.str(), err.str()};
}

// Chains the commands through files: the output of encrypt becomes the input of both decrypt and
// check.
TEST(Adconfig, EncryptDecryptCheckRoundTrip) {
    TempDir dir;
    const std::string plain =
        R"(<c><ADDIDs AdmbBan_ID="mine" Inster_StartAdOrder="admob,myinster" CheckAdmb="true" CheckAdIcon="true" PakgeA="https://p.example/a/com.one.png"/></c>)";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool opens the file.
    std::ofstream(dir.path() / "plain.xml") << plain;
    const ToolRun sealed = tool({"encrypt", (dir.path() / "plain.xml").string()});
    ASSERT_EQ(sealed.code, 0) << sealed.err;
    std::ofstream(dir.path() / "sealed.xml") << sealed.out;
    const ToolRun opened = tool({"decrypt", (dir.path() / "sealed.xml").string()});
    EXPECT_EQ(opened.code, 0) << opened.err;
    // An exact comparison: even an added trailing newline would fail it.
    EXPECT_EQ(opened.out, plain);
    const ToolRun check = tool({"check", (dir.path() / "sealed.xml").string()});
    ASSERT_EQ(check.code, 0) << check.err;
    const std::string& report = check.out;
    const auto local = report.find("stage local:"), account = report.find("stage account:"), game = report.find("stage game:");
    ASSERT_TRUE(local != std::string::npos && account != std::string::npos && game != std::string::npos) << report;
    // Cuts the report between two headings, which relies on the stages being printed in the order
    // local, account, game.
    auto section = [&](std::size_t from, std::size_t to) { return report.substr(from, to - from); };
    EXPECT_NE(section(local, account).find("Admobbanner = mine"), std::string::npos);
    EXPECT_NE(section(local, account).find("order 0 (Inster_StartAdOrder): [admob] [myinster]"), std::string::npos);
    // The input has CheckAdIcon set to true, yet the local stage is expected to report false.
    EXPECT_NE(section(local, account).find("checkAdIcon = false"), std::string::npos);
    // The newline in the pattern proves the value is empty; without it, a line ending in "mine"
    // would match too.
    EXPECT_NE(section(account, game).find("Admobbanner = \n"), std::string::npos) << "the account file sets no ids";
    EXPECT_NE(section(account, game).find("Iconlist = https://p.example/a/com.one.png"), std::string::npos);
    EXPECT_NE(section(game, report.size()).find("order 0 (Inster_StartAdOrder): [admob] [myinster]"), std::string::npos);

    // Exit code 1 stands for input that cannot be opened as an envelope, 2 for a wrong command
    // line.
    EXPECT_EQ(tool({"check", (dir.path() / "plain.xml").string()}).code, 1) << "plain text is not an envelope";
    EXPECT_EQ(tool({"unknown", "x"}).code, 2);
    EXPECT_EQ(tool({"serve", dir.path().string()}).code, 2) << "serve needs --port";
}

TEST(Adconfig, ShippedFileHasTestIdsAndNoRemoteAddresses) {
    const ToolRun check = tool({"check", std::string(ORRIN_SOURCE_DATA_DIR) + "/Data.xml"});
    ASSERT_EQ(check.code, 0) << check.err;
    // Keeps only what precedes the account stage, so the id and address checks cannot be met by a
    // later stage.
    const std::string local = check.out.substr(0, check.out.find("stage account:"));
    // Only the start of the id is compared, so the rest of it may change freely.
    EXPECT_NE(local.find("Admobbanner = orrin-test-"), std::string::npos);
    EXPECT_NE(local.find("Account_UR = \n"), std::string::npos);
    EXPECT_NE(local.find("Game_UR = \n"), std::string::npos);
    // Searches the complete report, not just the local part.
    EXPECT_EQ(check.out.find("Orr1nHuntAds2k6"), std::string::npos) << "the pass phrase is never printed";
}

TEST(Adconfig, PassPhraseFromTheEnvironment) {
    TempDir dir;
    std::ofstream(dir.path() / "plain.xml") << "<c/>";
    // The last argument replaces a value that is already set, so the test does not depend on the
    // caller's environment.
    setenv("ORRIN_ADS_PASSPHRASE", "another phrase 1", 1);
    const ToolRun sealed = tool({"encrypt", (dir.path() / "plain.xml").string()});
    std::ofstream(dir.path() / "sealed.xml") << sealed.out;
    // The variable is still set here, so sealing and opening use the same phrase.
    EXPECT_EQ(tool({"decrypt", (dir.path() / "sealed.xml").string()}).out, "<c/>");
    // From here the tool has to do without the variable, so its phrase no longer matches the
    // sealed file: decrypt must return 1 and put its prefixed message on the error stream. It also
    // keeps the phrase from reaching later tests.
    unsetenv("ORRIN_ADS_PASSPHRASE");
    const ToolRun wrong = tool({"decrypt", (dir.path() / "sealed.xml").string()});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("orrin-adconfig: "), std::string::npos);
}

}  // namespace
}  // namespace orrin::test
