// The built program, run as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_dir.h"

namespace orrin::test {
namespace {

TEST(AppBinary, HeadlessRunWritesDumpAndLogInTheDataFolder) {
    TempDir tmp;
    const std::string dump = (tmp.path() / "d.json").string();
    // The command goes through a shell, so the paths are in single quotes to survive spaces. The
    // program's stderr lands in the temp folder and is removed with it.
    const std::string command = std::string("'") + ORRIN_BINARY + "' --headless --frames 5 --data-dir '" +
                                tmp.path().string() + "' --dump '" + dump + "' 2>'" +
                                (tmp.path() / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const auto d = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(d["frame"], 5);
    EXPECT_EQ(d["scene"], "Orrin_Splash");
    EXPECT_TRUE(d["texts"].contains("Canvas/Title"));

    std::stringstream log;
    // A missing or empty log leaves the stream empty, and the search for "seed " then fails.
    log << std::ifstream(tmp.path() / "orrin.log").rdbuf();
    EXPECT_NE(log.str().find("seed "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "prefs.db"));
}

TEST(AppBinary, BadOptionExitsTwo) {
    const int status = std::system((std::string("'") + ORRIN_BINARY + "' --no-such-option 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace orrin::test
