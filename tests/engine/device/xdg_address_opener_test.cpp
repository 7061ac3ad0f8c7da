/*
 * Checks that an address reaches the opener program as one unchanged argument, that refused
 * addresses start nothing, and that a program that cannot start is logged. The fixture writes a
 * small shell script to a temporary directory, and the tests pass its path to the opener. The
 * script records its arguments in a file, which may be read only after waitForAll() has seen the
 * script finish.
 */
#include "engine/device/xdg_address_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace orrin {
namespace {

// A stand-in for xdg-open that writes how many arguments it got and each one on a line.
class XdgAddressOpenerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Log log;
    // Both paths are built from `dir`, so it has to be declared before them.
    std::filesystem::path out = dir.path() / "args.txt";
    std::filesystem::path program = dir.path() / "fake-xdg-open";

    void SetUp() override {
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" << out.string()
                               << "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string() << "'; done\n";
        // The temporary stream above is closed by the end of its statement; a script still open
        // for writing could not be executed.
        chmod(program.c_str(), 0755);
    }
    std::string received() const {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Shell words in the query stay one argument: nothing is run through a shell.
TEST_F(XdgAddressOpenerTest, AddressGoesAsOneArgument) {
    XdgAddressOpener opener(log, program.string());
    const std::string address = "https://example.org/a?q=1;touch${IFS}x&b=$(id)|y";
    ASSERT_TRUE(opener.openAddress(address));
    opener.waitForAll();
    EXPECT_EQ(received(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
}

TEST_F(XdgAddressOpenerTest, RefusedAddressesStartNothing) {
    XdgAddressOpener opener(log, program.string());
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/a b", "https://e.org/\"q\""}) {
        EXPECT_FALSE(opener.openAddress(bad)) << bad;
    }
    opener.waitForAll();
    // The script creates this file as its first act, so its absence after the wait shows that no
    // address started it.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(log.contains("open address: refused \"file:///etc/passwd\""));
}

TEST_F(XdgAddressOpenerTest, MissingProgramIsLogged) {
    XdgAddressOpener opener(log, (dir.path() / "no-such-program").string());
    EXPECT_FALSE(opener.openAddress("https://example.org"));
    EXPECT_TRUE(log.contains("open address: cannot start"));
}

}  // namespace
}  // namespace orrin
