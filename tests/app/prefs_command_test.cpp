/*
 * Tests the `orrin prefs` command and the store it shares with the game. The first group runs
 * commands through AppHarness, checking values, usage errors and a game that picks up an outside
 * write. The second group starts real processes on one data folder, lets them race, kills some, or
 * makes the disk full or read-only. Afterwards it opens the store with SqlitePrefs and compares
 * what is there with what the processes' exit codes claimed. The rule throughout is that an exit
 * code of 0 means the value is stored, and that trouble in writing never costs the values already
 * there.
 */
#include "app/prefs_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "app_harness.h"
#include "engine/store/file_lock.h"
#include "engine/store/sqlite_prefs.h"
#include "engine/store/tmpfs_mount.h"

namespace orrin::test {
namespace {

class AppPrefsCommand : public ::testing::Test {
protected:
    // Puts the subcommand and this test's own folder in front of the action, so successive calls
    // in one test meet on the same store.
    AppResult prefs(std::vector<std::string> args) const {
        args.insert(args.begin(), {"prefs", "--data-dir", app.dir().string()});
        return app.runRaw(args);
    }
    AppHarness app;
};

TEST_F(AppPrefsCommand, SetGetListResetRoundTrip) {
    EXPECT_EQ(prefs({"get", "Coins"}).out, "0\n") << "an absent key reads 0";
    // The values cover both types: a point or an exponent makes a float, even for a whole number
    // such as 5.0 or 1e3. -20 also shows that a negative value is not taken for an option.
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
    // The expectation is checked inside the run, so it tests what the game reads and not what the
    // command prints.
    const AppResult r = app.runScript(R"([{"expect": {"prefs": {"Coins": 700}}}])");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(prefs({"get", "Ratio"}).out, "0.1\n") << "what the run wrote is stored";
}

TEST_F(AppPrefsCommand, BadUsageExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // 99999999999 does not fit a 32-bit int and must be refused, not quietly kept as a float.
    // `inf` is refused although C++ number parsers accept it.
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


// Stands for `orrin prefs set Coins 900` typed in a shell while the game runs: a
// connection of its own writes at frame 3.
class ShellWrite : public Component {
public:
    std::filesystem::path file;
    void update() override {
        // The comparison is with one exact frame, so the write happens once.
        if (runtime().time().frameCount != 3) return;
        Log quiet;
        // The connection is a temporary, closed again at the end of this statement. It bypasses
        // runtime().prefs(), so the game can learn of the value from the store alone.
        SqlitePrefs(file, quiet).setInt("Coins", 900);
    }
};

TEST_F(AppPrefsCommand, TheRunningGameReadsInWhatAnotherProcessStored) {
    ASSERT_EQ(prefs({"set", "Coins", "100"}).code, 0);
    app::AppSetup setup;
    const std::filesystem::path file = app.dir() / "prefs.db";
    // The path is captured by value in both lambdas, so the inner one does not depend on the outer
    // one when the scene is built.
    setup.registerScenes = [file](Runtime& rt) {
        rt.registerScene({"Shell", [file](Runtime& r, Scene&) { r.createObject("Shell").addComponent<ShellWrite>().file = file; },
                          nullptr});
        rt.setBuildList({"Shell"});
    };
    // Six frames leave room after the write at frame 3 for the game to read it in.
    app.writeFile("script.json", R"([{"frames": 6}, {"expect": {"prefs": {"Coins": 900}}}])");
    const AppResult r = app.run({"--script", app.path("script.json")}, setup);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(prefs({"get", "Coins"}).out, "900\n") << "and the game did not write its old value back";
}

// ---- Several processes on one data folder ---------------------------------------------

namespace fs = std::filesystem;

// `orrin` run in a process of its own, its standard error kept in `errFile`.
pid_t spawnOrrin(const std::vector<std::string>& args, const fs::path& errFile, const fs::path& outFile = "/dev/null") {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Both files are opened in the child and truncated, so a file name can be used again without
    // text from an earlier run showing up.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv holds pointers into these strings. The list must be complete before the pointers are
    // taken, as growing it could move them, and it must live until posix_spawn returns.
    std::vector<std::string> all{ORRIN_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn reports failure through its return value. On success the caller owns the child
    // and has to wait for it.
    const int rc = posix_spawn(&pid, ORRIN_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The exit code, or -1 when the process was killed.
int waitFor(pid_t pid) {
    int status = 0;
    // -2 means the wait itself failed, which keeps it apart from -1 for a process ended by a
    // signal.
    if (waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& file) {
    // A file that does not exist reads as an empty string; the wait for the game's lock file
    // relies on this.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Writer {
    std::string key;
    int value = 0;
    pid_t pid = -1;
    // Stays -2 until the process has been waited for, so a writer that never ran cannot look like
    // a success.
    int code = -2;
    std::string err, out;
};

// `prefix` then `n`, built in two steps: `"K" + to_string` trips a false -Wrestrict in GCC 12.
Writer writerOf(const std::string& prefix, int n, int value) {
    Writer w;
    w.key = prefix;
    w.key += std::to_string(n);
    w.value = value;
    return w;
}

class AppPrefsProcesses : public ::testing::Test {
protected:
    std::vector<std::string> prefsArgs(std::vector<std::string> action) const {
        action.insert(action.begin(), {"prefs", "--data-dir", dir.string()});
        return action;
    }
    // Starts every writer at once; `killAfter` (ms from the start, or -1) is when each is killed.
    void runWriters(std::vector<Writer>& writers, const std::vector<int>& killAfter = {}) const {
        // Taken before the first spawn, so kill times count from the start of the whole batch and
        // not from each writer's own start.
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < writers.size(); ++i)
            writers[i].pid = spawnOrrin(prefsArgs({"set", writers[i].key, std::to_string(writers[i].value)}),
                                        tmp.path() / ("err" + std::to_string(i)));
        // Sorted by time so that one pass of sleeping reaches each moment in turn: {-1, 40, 10}
        // becomes writer 2 at 10 ms, then writer 1 at 40 ms. A list shorter than the writers
        // leaves the rest alone.
        std::vector<std::pair<int, std::size_t>> kills;
        for (std::size_t i = 0; i < killAfter.size(); ++i)
            if (killAfter[i] >= 0) kills.emplace_back(killAfter[i], i);
        std::sort(kills.begin(), kills.end());
        for (const auto& [ms, i] : kills) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
            // No writer is waited for until the kills are done. One that has already finished
            // therefore still holds its pid as an unreaped child, and the signal cannot reach an
            // unrelated process.
            kill(writers[i].pid, SIGKILL);
        }
        for (std::size_t i = 0; i < writers.size(); ++i) {
            ASSERT_GT(writers[i].pid, 0);
            writers[i].code = waitFor(writers[i].pid);
            // Read after the wait, when the process can no longer add to the file.
            writers[i].err = readText(tmp.path() / ("err" + std::to_string(i)));
        }
    }
    std::vector<Prefs::Entry> stored() const {
        Log quiet;
        // Opens the store anew on each call, so the answer comes from the disk and not from values
        // held in memory.
        return SqlitePrefs(dir / "prefs.db", quiet).entries();
    }
    std::optional<int> storedInt(const std::string& key) const {
        for (const Prefs::Entry& e : stored())
            if (e.key == key && !e.isFloat) return e.intValue;
        return std::nullopt;
    }
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> out;
        // The folder must exist by now, as directory_iterator throws on a missing one.
        for (const auto& item : fs::directory_iterator(dir))
            if (item.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(item.path());
        return out;
    }
    // Every writer that exited 0 finds its value stored (the last of them, for one key).
    void expectEveryStoredValue(const std::vector<Writer>& writers) const {
        const auto entries = stored();
        // Processes finish in no fixed order, so for a shared key any value from a successful
        // writer is accepted: after 40 writers on K0, anything from 0 to 39 will do. A killed
        // writer may or may not have stored its value and is left out. For that reason it must not
        // share its key with another writer, whose value it could have replaced.
        std::map<std::string, std::set<int>> accepted;
        for (const Writer& w : writers)
            if (w.code == 0) accepted[w.key].insert(w.value);
        for (const auto& [key, values] : accepted) {
            const auto value = storedInt(key);
            EXPECT_TRUE(value && values.contains(*value)) << key << " = " << (value ? std::to_string(*value) : "absent");
        }
        // Applies to failed writers as well. A test that expects the message has to clear it
        // first.
        for (const Writer& w : writers) EXPECT_EQ(w.err.find("moved aside"), std::string::npos) << w.err;
    }

    // Declared before dir, which is built from it. The processes' error files go straight into
    // tmp, outside the data folder, so they can still be written when that folder is full or
    // read-only.
    test::TempDir tmp;
    fs::path dir = tmp.path() / "data";
};

TEST_F(AppPrefsProcesses, ManyWritersAtOnceAllStoreTheirValue) {
    for (const bool sameKey : {false, true}) {
        SCOPED_TRACE(sameKey ? "one key" : "a key each");
        fs::remove_all(dir);  // a fresh folder: the writers also race to create the store
        std::vector<Writer> writers;
        // Both modes give each writer its own value, so a stored value tells which writer it came
        // from.
        for (int i = 0; i < 40; ++i) writers.push_back(sameKey ? writerOf("K", 0, i) : writerOf("K", i, i));
        runWriters(writers);
        for (const Writer& w : writers) EXPECT_EQ(w.code, 0) << w.key << ": " << w.err;
        expectEveryStoredValue(writers);
        // Also shows that no writer replaced a store another had just created, since that would
        // leave fewer than 40 keys.
        EXPECT_EQ(stored().size(), sameKey ? 1u : 40u);
        EXPECT_TRUE(movedAside().empty());
    }
}

TEST_F(AppPrefsProcesses, WritersKilledAtRandomMomentsLoseNoOneElsesValue) {
    // The fixed seed repeats the planned kill times; how far a process gets by then still differs
    // from run to run.
    std::mt19937 rng(8);
    std::vector<Writer> all;
    for (int round = 0; round < 3; ++round) {
        std::vector<Writer> writers;
        std::vector<int> killAfter;
        for (int i = 0; i < 24; ++i) {
            // The rounds use R0 to R23, R100 to R123 and R200 to R223, so a later round never
            // overwrites an earlier one's key.
            writers.push_back(writerOf("R", round * 100 + i, i));
            // Writers at odd places are left to finish, the others are killed 0 to 59 ms after the
            // batch starts.
            killAfter.push_back(i % 2 ? -1 : static_cast<int>(rng() % 60));
        }
        runWriters(writers, killAfter);
        // Steps over the odd places alone: a writer marked for killing may end either way, but its
        // neighbours must succeed.
        for (std::size_t i = 1; i < writers.size(); i += 2) EXPECT_EQ(writers[i].code, 0) << writers[i].err;
        all.insert(all.end(), writers.begin(), writers.end());
        expectEveryStoredValue(all);  // including the rounds before
    }
    EXPECT_TRUE(movedAside().empty());
    Log log;
    // Opens the store one last time with a log that is checked, so a complaint about its state
    // after the kills would show up.
    SqlitePrefs store(dir / "prefs.db", log);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(log.contains("prefs:")) << log.recent().front();
}

TEST_F(AppPrefsProcesses, AGarbageStoreIsMovedAsideOnceAndKept) {
    fs::create_directories(dir);
    // A SQLite database begins with a fixed text header that these bytes lack, so the file cannot
    // be opened as one.
    const std::string garbage(6000, '\x5a');
    std::ofstream(dir / "prefs.db", std::ios::binary) << garbage;
    std::vector<Writer> writers;
    for (int i = 0; i < 20; ++i) writers.push_back(writerOf("G", i, i));
    runWriters(writers);
    int moved = 0;
    for (const Writer& w : writers) {
        EXPECT_EQ(w.code, 0) << w.err;
        // Adds 1 for a writer that reported the move and 0 for the rest.
        moved += w.err.find("moved aside") != std::string::npos;
    }
    EXPECT_EQ(moved, 1) << "one writer finds the garbage, the others the fresh store";
    const auto aside = movedAside();
    // Stops the test here if the count is wrong, as the next line reads the first entry.
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print 6000 bytes twice.
    EXPECT_TRUE(readText(aside[0]) == garbage) << "the bad file is kept as it was";
    std::vector<Writer> checked = writers;
    for (Writer& w : checked) w.err.clear();  // the one "moved aside" line was expected
    expectEveryStoredValue(checked);
    EXPECT_EQ(stored().size(), 20u);
}

// Runs one `orrin prefs` and waits for it.
Writer runOne(const std::vector<std::string>& args, const fs::path& errFile) {
    // Waits before it returns, so successive calls never overlap and can share one errFile.
    // Standard output goes to a file of the same name with `.out` added.
    Writer w;
    const fs::path outFile = fs::path(errFile.string() + ".out");
    w.pid = spawnOrrin(args, errFile, outFile);
    w.code = waitFor(w.pid);
    w.err = readText(errFile);
    w.out = readText(outFile);
    return w;
}

TEST_F(AppPrefsProcesses, AReadOnlyFolderRefusesWritesWithoutLosingTheStore) {
    // A disk of its own can be made read-only without touching the rest of the test's files.
    // Mounting may not be permitted, in which case the test is skipped.
    TmpfsMount disk(dir, "size=4m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << ")";
    const fs::path errFile = tmp.path() / "err";
    ASSERT_EQ(runOne(prefsArgs({"set", "Coins", "700"}), errFile).code, 0);
    ASSERT_TRUE(disk.setReadOnly(true));

    // Covers an overwrite, a new key and a reset, which are the three ways the command changes the
    // store.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"set", "Coins", "900"}, "\"Coins\" was not stored"},
             {{"set", "Gun1", "1"}, "\"Gun1\" was not stored"},
             {{"reset"}, "the store was not reset"}}) {
        const Writer w = runOne(prefsArgs(args), errFile);
        EXPECT_NE(w.code, 0) << args[0] << " said it stored a value on a read-only disk";
        EXPECT_NE(w.err.find(message), std::string::npos) << w.err;
        EXPECT_EQ(w.err.find("moved aside"), std::string::npos) << w.err;
    }
    const Writer get = runOne(prefsArgs({"get", "Coins"}), errFile);
    EXPECT_EQ(get.out, "700\n") << get.err << "the stored values are still read";
    // The disk is made writable again before the test opens the store itself through storedInt().
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(storedInt("Coins"), 700);
    // One entry means that neither the new key nor the reset got through.
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(AppPrefsProcesses, AFullDiskRefusesWritesWithoutLosingTheStore) {
    TmpfsMount disk(dir, "size=1m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << ")";
    const fs::path errFile = tmp.path() / "err";
    ASSERT_EQ(runOne(prefsArgs({"set", "Coins", "700"}), errFile).code, 0);
    // Filled after the first value is stored, so there is a balance that could be lost.
    disk.fill();
    std::vector<Writer> writers;
    int refused = 0;
    for (int i = 0; i < 6; ++i) {
        // runOne() knows nothing of keys, so its result is copied into a record that has the key
        // and value expectEveryStoredValue() needs.
        Writer w = writerOf("F", i, i);
        const Writer run = runOne(prefsArgs({"set", w.key, std::to_string(i)}), errFile);
        w.code = run.code;
        w.err = run.err;
        if (w.code != 0) {
            ++refused;
            EXPECT_NE(w.err.find("orrin prefs: "), std::string::npos) << w.err;
        }
        writers.push_back(w);
    }
    // Some writes may still find room, and the loop accepts that. At least one must be refused, or
    // the test has not met a full disk.
    EXPECT_GT(refused, 0) << "the disk never filled up";
    const Writer list = runOne(prefsArgs({"list"}), errFile);
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("Coins = 700\n"), std::string::npos) << list.out << list.err;
    disk.unfill();
    EXPECT_EQ(storedInt("Coins"), 700);
    // Holds the writes that reported success on the full disk to their word.
    expectEveryStoredValue(writers);
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(runOne(prefsArgs({"set", "After", "1"}), errFile).code, 0) << "and writes work again";
}

// Stands for the game winning a level at frame 5 (the reward onto the balance, the
// thermal flag); at frame 8 the store becomes writable again.
class LevelWinner : public Component {
public:
    std::function<void()> unblock;
    void update() override {
        const auto frame = runtime().time().frameCount;
        Prefs& prefs = runtime().prefs();
        if (frame == 5) {
            // Adds to what the game reads, so the result shows its starting point: 5600 if it had
            // the stored 5000, 600 if it had begun from nothing.
            prefs.setInt("Coins", prefs.getInt("Coins") + 600);
            prefs.setInt("Pressed", 1);
        }
        // The member is emptied before the function is called, so it cannot run a second time.
        if (frame == 8 && unblock) std::exchange(unblock, nullptr)();
    }
};

// The game starts on a store it cannot write: it plays on the stored progress, and
// what it wins is saved over it once the store can be written.
TEST_F(AppPrefsProcesses, AGameStartedOnAStoreItCannotWriteKeepsTheProgress) {
    struct Case {
        const char* name;
        bool disk;  // needs a disk of its own
        // Makes the store unwritable and returns the function that undoes it. `disk` is null for a
        // case that does not ask for one.
        std::function<std::function<void()>(const fs::path& dir, const TmpfsMount* disk)> block;
    };
    const Case cases[] = {
        {"a full disk", true,
         [](const fs::path&, const TmpfsMount* disk) -> std::function<void()> {
             // The returned function keeps a bare pointer, so the disk has to outlive the game
             // run; the loop below declares it ahead of both.
             disk->fill();
             return [disk] { disk->unfill(); };
         }},
        {"a lock held across the start", false,
         [](const fs::path& dir, const TmpfsMount*) -> std::function<void()> {
             // std::function needs a target it can copy, and this one is copied into the
             // component. The shared pointer makes the copies refer to one lock, so a reset
             // through any of them releases it. The wait is 0 ms because no other process is using
             // the folder.
             auto held = std::make_shared<std::optional<FileLock>>(
                 FileLock::acquire(dir / "prefs.db.lock", std::chrono::milliseconds(0)));
             EXPECT_TRUE(held->has_value());
             return [held] { held->reset(); };
         }},
        {"a read-only folder", true,
         [](const fs::path&, const TmpfsMount* disk) -> std::function<void()> {
             EXPECT_TRUE(disk->setReadOnly(true));
             return [disk] { EXPECT_TRUE(disk->setReadOnly(false)); };
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the stored values of one cannot help another.
        const fs::path data = tmp.path() / ("data" + std::to_string(n++));
        std::optional<TmpfsMount> disk;
        if (c.disk) {
            disk.emplace(data, "size=2m");
            if (!disk->mounted()) {
                std::cout << "[ SKIPPED  ] " << c.name << ": cannot mount a tmpfs here (" << disk->why() << ")\n";
                // Leaves out this case alone; the one that needs no disk still runs.
                continue;
            }
        }
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Coins", "5000"}, {"Unlocked", "5"}, {"settings.renderScale", "100"}})
            ASSERT_EQ(runOne({"prefs", "--data-dir", data.string(), "set", key, value}, tmp.path() / "err").code, 0);

        // Comes after the three values are stored, as these writes would fail on a blocked store.
        std::function<void()> unblock = c.block(data, disk ? &*disk : nullptr);
        app::AppSetup setup;
        // Captured by reference, which holds because the run ends before unblock goes out of
        // scope.
        setup.registerScenes = [&unblock](Runtime& rt) {
            rt.registerScene({"Hunt", [&unblock](Runtime& r, Scene&) { r.createObject("Hunt").addComponent<LevelWinner>().unblock = unblock; },
                              nullptr});
            rt.setBuildList({"Hunt"});
        };
        AppHarness app;
        // The first check comes at frame 3, before the win at frame 5, and shows the stored
        // progress being used. Ten more frames pass the unblocking at frame 8 and leave the game
        // time to save.
        app.writeFile("script.json", R"([{"frames": 3}, {"expect": {"prefs": {"Coins": 5000, "Unlocked": 5}}},
            {"frames": 10}, {"expect": {"prefs": {"Coins": 5600, "Unlocked": 5, "Pressed": 1}}}])");
        const AppResult r = app.runRaw({"--headless", "--data-dir", data.string(), "--script", app.path("script.json")}, setup);
        EXPECT_EQ(r.code, 0) << r.err;
        // The count matches the three values set above, so the game has to have read the whole
        // store despite being unable to write it.
        EXPECT_NE(r.err.find("; read its 3 stored values"), std::string::npos) << r.err;
        Log quiet;
        // A fresh connection after the run has ended, so these values come from the disk and not
        // from the game's memory.
        SqlitePrefs stored(data / "prefs.db", quiet);
        EXPECT_EQ(stored.getInt("Coins"), 5600) << r.err;
        EXPECT_EQ(stored.getInt("Unlocked"), 5);
        EXPECT_EQ(stored.getInt("Pressed"), 1);
        EXPECT_EQ(stored.getInt("settings.renderScale"), 100);
    }
}

// One game at a time on a data folder; `orrin prefs` works beside it.
TEST_F(AppPrefsProcesses, ASecondGameOnOneFolderRefusesToStart) {
    // Far more frames than the test will wait for, so the game holds the folder until it is
    // killed.
    const std::vector<std::string> game{"--headless", "--frames", "100000000", "--data-dir", dir.string()};
    const pid_t first = spawnOrrin(game, tmp.path() / "first.err");
    ASSERT_GT(first, 0);
    // A failed ASSERT returns from the test early; this destructor still ends the game and
    // collects it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitFor(pid);
            }
        }
    } reaper{first};
    // Waits up to 1000 times 10 ms, about 10 s, for the lock file to hold some text. A missing
    // file reads as empty, so the loop covers that stage too.
    for (int i = 0; i < 1000 && readText(dir / "orrin.lock").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The lock file holds the owner's pid, which is where the second game gets the number for its
    // message.
    ASSERT_EQ(readText(dir / "orrin.lock"), std::to_string(first)) << "the first game never started";

    // Just 5 frames, so a second game that did start would end by itself and fail the exit code
    // check without hanging the test.
    const Writer second = runOne({"--headless", "--frames", "5", "--data-dir", dir.string()}, tmp.path() / "second.err");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("the data folder " + dir.string() + " is in use by another running game (pid " +
                              std::to_string(first) + ")"),
              std::string::npos)
        << second.err;

    EXPECT_EQ(runOne(prefsArgs({"set", "Coins", "900"}), tmp.path() / "err").code, 0) << "prefs beside a game";
    kill(first, SIGKILL);
    // Waiting first makes sure the process is gone before the next game tries the folder.
    waitFor(first);
    // The pid has been collected and may be given to another process, so the destructor must no
    // longer signal it.
    reaper.pid = -1;
    const Writer after = runOne({"--headless", "--frames", "5", "--data-dir", dir.string()}, tmp.path() / "third.err");
    EXPECT_EQ(after.code, 0) << "a killed game lets the folder go: " << after.err;
    // The value written beside the running game outlasts both its kill and the game started after
    // it.
    EXPECT_EQ(storedInt("Coins"), 900);
}

}  // namespace
}  // namespace orrin::test
