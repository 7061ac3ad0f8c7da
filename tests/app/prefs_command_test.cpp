#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include "app_harness.h"

namespace orrin::test {
namespace {

class AppPrefsCommand : public ::testing::Test {
protected:
    AppResult prefs(std::vector<std::string> args) const {
        args.insert(args.begin(), {"prefs", "--data-dir", app.dir().string()});
        return app.runRaw(args);
    }
    AppHarness app;
};

TEST_F(AppPrefsCommand, SetGetListResetRoundTrip) {
    EXPECT_EQ(prefs({"get", "Coins"}).out, "0\n") << "an absent key reads 0";
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"Coins", "500"}, {"Whole", "5.0"}, {"Scroll", "0.0178"}, {"Debt", "-20"}, {"Big", "1e3"}})
        ASSERT_EQ(prefs({"set", key, value}).code, 0) << key;

    EXPECT_EQ(prefs({"get", "Coins"}).out, "500\n");
    EXPECT_EQ(prefs({"get", "Scroll"}).out, "0.0178\n");
    // Sorted, and floats keep a point so they read back as floats.
    EXPECT_EQ(prefs({"list"}).out, "Big = 1000.0\nCoins = 500\nDebt = -20\nScroll = 0.0178\nWhole = 5.0\n");

    ASSERT_EQ(prefs({"set", "Whole", "5"}).code, 0);
    EXPECT_EQ(prefs({"get", "Whole"}).out, "5\n") << "a key takes the type of its last write";

    ASSERT_EQ(prefs({"reset"}).code, 0);
    EXPECT_EQ(prefs({"list"}).out, "");
}

TEST_F(AppPrefsCommand, AGameRunSeesTheSameStore) {
    ASSERT_EQ(prefs({"set", "Coins", "700"}).code, 0);
    const AppResult r = app.runScript(R"([{"expect": {"prefs": {"Coins": 700}}}])");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(prefs({"get", "Ratio"}).out, "0.1\n") << "what the run wrote is stored";
}

TEST_F(AppPrefsCommand, BadUsageExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "no action given"},
             {{"drop"}, "unknown action \"drop\""},
             {{"get"}, "get takes 1 operand, got 0"},
             {{"set", "Coins"}, "set takes 2 operands, got 1"},
             {{"list", "x"}, "list takes 0 operands, got 1"},
             {{"--verbose", "list"}, "unknown option \"--verbose\""},
             {{"set", "Coins", "lots"}, "\"lots\" is neither an integer nor a number"},
             {{"set", "Coins", "99999999999"}, "\"99999999999\" is neither"},
             {{"set", "Coins", "inf"}, "\"inf\" is neither"},
         }) {
        const AppResult r = prefs(c.args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(prefs({"list"}).out, "") << "nothing was stored by a refused set";
}

}  // namespace
}  // namespace orrin::test
