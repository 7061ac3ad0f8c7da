/*
 * Tests which folder is picked for user data, given an explicit override, XDG_DATA_HOME and HOME,
 * and that the packaged data folder is found. The user data cases work in temporary folders and
 * change the environment through ScopedEnv, which puts the old values back when its scope ends, so
 * one case does not affect the next.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace orrin {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string before setenv, since changing the variable may invalidate the
        // pointer getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was absent before is removed again, not left behind as an empty one.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataDirTest, ChoosesByPrecedenceAndCreatesTheFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> override, xdg, home;
        std::string expected;  // relative to the test's folder
    };
    const Case cases[] = {
        {"override wins", "given", "xdg", "home", "given"},
        {"XDG data home", std::nullopt, "xdg", "home", "xdg/orrin"},
        {"home without XDG", std::nullopt, std::nullopt, "home", "home/.local/share/orrin"},
        {"empty XDG is unset", std::nullopt, "", "home", "home/.local/share/orrin"},
        {"relative XDG is ignored", std::nullopt, "relative/xdg", "home", "home/.local/share/orrin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto under = [&](const std::optional<std::string>& rel) -> std::optional<std::string> {
            // Absent, empty and relative values pass through unchanged, since they are what those
            // cases test; "xdg" becomes an absolute path inside the temporary folder.
            if (!rel || rel->empty() || rel->starts_with("relative")) return rel;
            return (dir.path() / *rel).string();
        };
        ScopedEnv xdg("XDG_DATA_HOME", under(c.xdg));
        ScopedEnv home("HOME", under(c.home));
        std::optional<fs::path> override;
        if (c.override) override = dir.path() / *c.override;

        const fs::path got = userDataDir(override);
        EXPECT_EQ(got, dir.path() / c.expected);
        // The test creates none of these folders itself, so userDataDir must have made the whole
        // chain, such as home/.local/share/orrin.
        EXPECT_TRUE(fs::is_directory(got));
    }
}

TEST(UserDataDirTest, WithoutHomeFallsBackUnderTheTempDir) {
    test::TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path().string());
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const fs::path got = userDataDir(std::nullopt);
    EXPECT_EQ(got.parent_path(), dir.path());
    EXPECT_TRUE(fs::is_directory(got));
    EXPECT_EQ(userDataDir(std::nullopt), got) << "the fallback must be the same folder on every run";
}

TEST(PackagedDataDirTest, PrefersTheCopyBesideTheExecutable) {
    const fs::path got = packagedDataDir();
    EXPECT_TRUE(fs::is_directory(got)) << got;
    // On Linux this link names the running test binary. A build without a data folder beside it
    // skips the comparison, and only the existence check above applies.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "data";
    if (fs::is_directory(beside)) {
        EXPECT_EQ(got, beside);
    }
}

}  // namespace
}  // namespace orrin
