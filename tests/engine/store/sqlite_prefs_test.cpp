#include "engine/store/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/counting_vfs.h"
#include "engine/store/file_lock.h"
#include "engine/store/tmpfs_mount.h"
#include "platform/memory_prefs.h"
#include "support/temp_dir.h"
#include "platform/log.h"

namespace orrin {
namespace {

namespace fs = std::filesystem;
using Entry = Prefs::Entry;

// Entries are equal when they would be stored the same: floats by bit pattern.
bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].isFloat != b[i].isFloat) return false;
        // Comparing bits lets a NaN equal itself and tells 0.0 from -0.0, which == would not. Just
        // the field that matches the entry's type counts; the other may hold anything.
        if (a[i].isFloat ? std::bit_cast<std::uint32_t>(a[i].floatValue) != std::bit_cast<std::uint32_t>(b[i].floatValue)
                         : a[i].intValue != b[i].intValue)
            return false;
    }
    return true;
}

// Gives text such as "Coins=7 Scroll=0.250000f " for failure messages. std::to_string prints six
// decimals, so a tiny float like 1e-45 shows as zero and two different entries can look alike.
std::string show(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries)
        out += e.key + "=" + (e.isFloat ? std::to_string(e.floatValue) + "f" : std::to_string(e.intValue)) + " ";
    return out;
}

// A file that cannot be opened reads as an empty string, with no error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is written out and closed when the statement ends and
    // the next step can open it. Existing content is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file through a plain connection, as another program would.
void sqlOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves this helper, not the test that called it, so a caller goes on after a failure
    // here.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Short waits, so a test that holds a lock does not sit out the real timeouts.
constexpr SqlitePrefsOptions kQuick{std::chrono::milliseconds(100), std::chrono::milliseconds(20),
                                    std::chrono::milliseconds(0)};

// Counts lines, not occurrences: a line that holds the text twice counts once.
std::size_t countLines(const Log& log, const std::string& text) {
    const auto lines = log.recent();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
                                                  [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Another connection's write transaction on `file`, as another process would hold it.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock now; a plain BEGIN would take no lock until the first
        // statement that needs one.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~HeldLock() { release(); }
    void release() {
        // Tests release the lock early and the destructor calls this again, so a null db_ marks
        // the work as done.
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefsTest : public ::testing::Test {
protected:
    // Uses the store's default waits, and the fixture's log, which gathers the messages of
    // successive opens in one test.
    std::unique_ptr<SqlitePrefs> open() { return std::make_unique<SqlitePrefs>(file, log); }

    // What the main file alone holds, read from a copy taken without its WAL.
    std::vector<Entry> mainFileEntries() {
        const fs::path copy = dir.path() / "copy.db";
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        // A log of its own keeps this helper's store from adding lines to the one the test checks.
        Log quiet;
        return SqlitePrefs(copy, quiet).entries();
    }

    // What has been committed, as a second process opening the store would see it.
    std::vector<Entry> committedEntries() {
        Log quiet;
        return SqlitePrefs(file, quiet).entries();
    }

    // The copies of damaged stores: "prefs.db.corrupt-<time>[-<n>]", without their companions.
    std::vector<fs::path> movedAside() const {
        const std::string prefix = "prefs.db.corrupt-";
        std::vector<fs::path> out;
        for (const auto& item : fs::directory_iterator(dir.path())) {
            const std::string name = item.path().filename().string();
            // After the prefix, only digits and dashes may follow. A companion name ending in
            // "-wal" has letters there and is left out, so each damaged store counts once.
            if (name.starts_with(prefix) && name.find_first_not_of("0123456789-", prefix.size()) == std::string::npos)
                out.push_back(item.path());
        }
        return out;
    }

    test::TempDir dir;
    // Built from dir, so it must be declared after it.
    fs::path file = dir.path() / "prefs.db";
    Log log;
};

// ---- The contract every store keeps -------------------------------------------------

struct StoreKind {
    const char* name;
    // The memory store ignores both arguments; they are there so that one signature fits both
    // kinds.
    std::function<std::unique_ptr<Prefs>(const fs::path&, Log&)> make;
};

class PrefsContractTest : public ::testing::TestWithParam<StoreKind> {
protected:
    test::TempDir dir;
    Log log;
    // Declared last, so the store is made after the folder and log it uses and destroyed before
    // them.
    std::unique_ptr<Prefs> prefs = GetParam().make(dir.path() / "prefs.db", log);
};

TEST_P(PrefsContractTest, AbsentKeysReadZero) {
    EXPECT_EQ(prefs->getInt("Coins"), 0);
    EXPECT_EQ(prefs->getFloat("Coins"), 0.0f);
    EXPECT_FALSE(prefs->hasKey("Coins"));
    // Deleting a key that is not there must be harmless and must not create an entry.
    prefs->deleteKey("Coins");
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_P(PrefsContractTest, KeyHoldsOneTypeAtATime) {
    prefs->setInt("k", 3);
    // Reading a key as the wrong type gives zero rather than a converted 3.
    EXPECT_EQ(prefs->getFloat("k"), 0.0f);
    prefs->setFloat("k", 1.5f);
    EXPECT_EQ(prefs->getInt("k"), 0);
    EXPECT_EQ(prefs->getFloat("k"), 1.5f);
    // One entry, not two: writing the other type replaces the key's old value.
    EXPECT_TRUE(sameEntries(prefs->entries(), {{"k", true, 0, 1.5f}})) << show(prefs->entries());
    prefs->setInt("k", 0);  // a stored 0 is still a key
    EXPECT_TRUE(prefs->hasKey("k"));
    EXPECT_TRUE(sameEntries(prefs->entries(), {{"k", false, 0, 0.0f}})) << show(prefs->entries());
}

TEST_P(PrefsContractTest, EntriesSortedByKeyAndDeletesRemoveThem) {
    prefs->setInt("b", 2);
    prefs->setFloat("a", 0.5f);
    prefs->setInt("C", 3);
    prefs->setInt("c", 4);
    // Keys sort by byte, so upper case comes first: "C" stands before "a", and "c" is a separate
    // key.
    EXPECT_TRUE(sameEntries(prefs->entries(), {{"C", false, 3, 0}, {"a", true, 0, 0.5f}, {"b", false, 2, 0}, {"c", false, 4, 0}}))
        << show(prefs->entries());
    prefs->deleteKey("b");
    EXPECT_FALSE(prefs->hasKey("b"));
    EXPECT_EQ(prefs->entries().size(), 3u);
    prefs->deleteAll();
    EXPECT_TRUE(prefs->entries().empty());
    prefs->setInt("b", 5);
    EXPECT_EQ(prefs->getInt("b"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContractTest,
    ::testing::Values(StoreKind{"Memory", [](const fs::path&, Log&) { return std::make_unique<MemoryPrefs>(); }},
                      StoreKind{"Sqlite", [](const fs::path& file, Log& log) { return std::make_unique<SqlitePrefs>(file, log); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Persistence --------------------------------------------------------------------

TEST_F(SqlitePrefsTest, ValuesSurviveReopenExactly) {
    // SQLite turns a NaN bound as a real number into NULL, so this is a value a plain REAL column
    // would lose. The smallest positive float, 1e-45, and the ends of the int range test exactness
    // in the same way.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Entry> written = {
        {"Coins", false, 2500, 0},       {"Gun1", false, 1, 0},
        {"max", false, INT_MAX, 0},      {"min", false, INT_MIN, 0},
        {"nan", true, 0, nan},
        {"inf", true, 0, -inf},          {"tiny", true, 0, 1e-45f},
        {"ScrollerValueForest", true, 0, 0.0178f},
        {"switched", false, -7, 0},
    };
    {
        auto prefs = open();
        for (const Entry& e : written) e.isFloat ? prefs->setFloat(e.key, e.floatValue) : prefs->setInt(e.key, e.intValue);
        // The key goes from int to float and back, so the file must end with the int -7 and no
        // trace of 9.0.
        prefs->setFloat("switched", 9.0f);
        prefs->setInt("switched", -7);
        prefs->setInt("deleted", 1);
        prefs->deleteKey("deleted");
    }
    auto prefs = open();
    std::vector<Entry> expected = written;
    std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    EXPECT_TRUE(sameEntries(prefs->entries(), expected)) << show(prefs->entries());

    prefs->deleteAll();
    prefs->setFloat("after", 2.5f);
    // Closes the store first, so the next open has only the file to read from.
    prefs.reset();
    EXPECT_TRUE(sameEntries(open()->entries(), {{"after", true, 0, 2.5f}}));
    // The streamed text is evaluated only when the check fails, so back() is not called on an
    // empty log.
    EXPECT_FALSE(log.contains("prefs:")) << log.recent().back();
}

TEST_F(SqlitePrefsTest, FlushPutsEverythingInTheMainFile) {
    auto prefs = open();
    prefs->setInt("ModeOpen", 3);
    prefs->setFloat("ScrollerValueSnow", 0.082f);
    prefs->flush();
    const fs::path wal = fs::path(file.string() + "-wal");
    // Either result will do: a checkpoint may leave the WAL empty, or there may be no such file.
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
    // The store is still open: only a checkpoint can have put these into the main file.
    EXPECT_TRUE(sameEntries(mainFileEntries(), {{"ModeOpen", false, 3, 0}, {"ScrollerValueSnow", true, 0, 0.082f}}));
}

// Counts SQLite's file calls, so "no I/O" is exact: a read or a write that touches
// the store at all (lock, read, write, sync) shows up, whatever the page layout.
TEST_F(SqlitePrefsTest, ReadsAndSameValueWritesDoNoIo) {
    // Must come before the stores: they pick up the default VFS when they open, and have to be
    // closed before this object goes.
    test::CountingVfs vfs;
    {
        auto prefs = open();
        prefs->setInt("Coins", 5);
        prefs->setFloat("Scroll", 0.25f);
    }
    auto prefs = open();  // the values below come from the file, not from this session's writes
    struct Step {
        const char* what;
        std::function<void(Prefs&)> act;
        bool io;
    };
    // The steps share one store and their order matters. Coins is 5 on disk, so writing 5 costs
    // nothing, 6 does, and 6 again does not. 6.0f does once more, because the type changes. A zero
    // written to an absent key must reach the file as well, although reading that key gave 0
    // already.
    const Step steps[] = {
        {"read int", [](Prefs& p) { EXPECT_EQ(p.getInt("Coins"), 5); }, false},
        {"read float", [](Prefs& p) { EXPECT_EQ(p.getFloat("Scroll"), 0.25f); }, false},
        {"read absent", [](Prefs& p) { EXPECT_FALSE(p.hasKey("None")); EXPECT_EQ(p.getInt("None"), 0); }, false},
        {"list", [](Prefs& p) { EXPECT_EQ(p.entries().size(), 2u); }, false},
        {"same int as on disk", [](Prefs& p) { p.setInt("Coins", 5); }, false},
        {"same float as on disk", [](Prefs& p) { p.setFloat("Scroll", 0.25f); }, false},
        {"delete absent key", [](Prefs& p) { p.deleteKey("None"); }, false},
        {"new int", [](Prefs& p) { p.setInt("Coins", 6); }, true},
        {"same int again", [](Prefs& p) { p.setInt("Coins", 6); }, false},
        {"same number as the other type", [](Prefs& p) { p.setFloat("Coins", 6.0f); }, true},
        {"zero to an absent key", [](Prefs& p) { p.setInt("Fresh", 0); }, true},
        {"delete a key", [](Prefs& p) { p.deleteKey("Fresh"); }, true},
    };
    for (const Step& step : steps) {
        const long before = vfs.calls();
        step.act(*prefs);
        // Asks just whether the count moved; how many calls one write takes is up to SQLite.
        EXPECT_EQ(vfs.calls() != before, step.io) << step.what;
    }
}

// ---- Damaged stores -----------------------------------------------------------------

struct BadStore {
    const char* name;
    // Puts the bad store at the given path, where nothing exists yet.
    std::function<void(const fs::path&)> make;
};

// The seed is fixed, so a size gives the same bytes on each run and a failure can be repeated. The
// arithmetic is unsigned and wraps; the top byte is used because the low bits of such a generator
// repeat quickly.
std::string junk(std::size_t size) {
    std::string out(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : out) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    return out;
}

const BadStore kBadStores[] = {
    {"garbage bytes", [](const fs::path& f) { writeBytes(f, junk(5000)); }},
    {"damaged pages",
     [](const fs::path& f) {
         {
             // The inner scope closes the store before its bytes are read, since closing the last
             // connection brings the WAL's content into the main file.
             Log quiet;
             SqlitePrefs prefs(f, quiet);
             for (int i = 0; i < 400; ++i) prefs.setInt("key" + std::to_string(i), i);
         }
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes, with the SQLite header, stay intact, so the file still looks like
         // a database and the damage shows only when later pages are read.
         bytes.replace(4096, bytes.size() - 4096, junk(bytes.size() - 4096));
         writeBytes(f, bytes);
     }},
    {"another program's database", [](const fs::path& f) { sqlOn(f, "CREATE TABLE scores(name, points)"); }},
    {"our version, wrong columns",
     [](const fs::path& f) { sqlOn(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1"); }},
    {"unknown value type",
     [](const fs::path& f) {
         // The row names a type, 'text', that is neither int nor float, so finding this fault
         // takes a look at the rows and not just at the version number.
         sqlOn(f,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, ivalue INTEGER, rvalue REAL);"
               "INSERT INTO prefs VALUES('Coins', 'text', 0, 0); PRAGMA user_version = 1");
     }},
    {"newer store version", [](const fs::path& f) { sqlOn(f, "PRAGMA user_version = 2"); }},
    {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }},
};

TEST_F(SqlitePrefsTest, UnreadableStoreIsMovedAsideAndReplaced) {
    for (const BadStore& bad : kBadStores) {
        SCOPED_TRACE(bad.name);
        // Copies moved aside in an earlier case would spoil the count below, which expects exactly
        // one.
        for (const auto& item : fs::directory_iterator(dir.path())) fs::remove_all(item.path());
        bad.make(file);
        const bool isFolder = fs::is_directory(file);
        // Taken before the store opens the file, for comparison with the copy that is moved aside.
        // A folder has no bytes to compare.
        const std::string original = isFolder ? "" : readBytes(file);

        Log openLog;
        {
            SqlitePrefs prefs(file, openLog);
            EXPECT_TRUE(openLog.contains("prefs: store " + file.string() + " is unreadable (")) << openLog.recent().front();
            EXPECT_TRUE(openLog.contains("moved aside to " + file.string() + ".corrupt-"));
            EXPECT_TRUE(prefs.persistent());
            EXPECT_TRUE(prefs.entries().empty());
            // Shows that the replacement is a working store on disk: the value is read back below
            // after this one has closed.
            prefs.setInt("Coins", 42);
        }
        const auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::is_directory(aside[0]), isFolder);
        if (!isFolder) {
            EXPECT_TRUE(readBytes(aside[0]) == original) << "the bad store was altered";
        }

        Log reopenLog;
        SqlitePrefs again(file, reopenLog);
        EXPECT_EQ(again.getInt("Coins"), 42);
        // The second open must find a sound store and have nothing to report.
        EXPECT_FALSE(reopenLog.contains("prefs:"));
    }
}

TEST_F(SqlitePrefsTest, RepeatedDamageKeepsEveryCopy) {
    for (std::size_t i = 1; i <= 3; ++i) {
        writeBytes(file, junk(1000 + i));
        // A temporary store, which opens, moves the junk aside and closes again within this
        // statement.
        SqlitePrefs{file, log};
        // The rounds can fall within the same second, so the time in the name is not enough to
        // keep the copies apart.
        EXPECT_EQ(movedAside().size(), i);
        fs::remove(file);
    }
}

// ---- Failures at run time -----------------------------------------------------------

// Another connection holds the write lock, so the store's writes fail with "database is locked".
struct LockedWrite {
    const char* name;
    // Run in this order: with the store free, with the lock held by another connection, and after
    // its release. The expected entries must then be found both in memory and on disk.
    std::function<void(Prefs&)> before, whileLocked, afterUnlock;
    std::vector<Entry> expected;
};

TEST_F(SqlitePrefsTest, FailedWritesKeepServingReadsAndAreSavedLater) {
    // The last case guards against a short cut: after the failed write memory already holds 2
    // while the file holds 1, so writing 2 again must not be skipped as unchanged. In the second
    // case the pending clear must reach the file before the new key, or a and b would come back.
    const LockedWrite cases[] = {
        {"set and delete, then flush",
         [](Prefs& p) { p.setInt("gone", 1); },
         [](Prefs& p) { p.setInt("Coins", 7); p.deleteKey("gone"); },
         [](Prefs& p) { p.flush(); },
         {{"Coins", false, 7, 0}}},
        {"clear, then a new key and flush",
         [](Prefs& p) { p.setInt("a", 1); p.setFloat("b", 2.0f); },
         [](Prefs& p) { p.deleteAll(); },
         [](Prefs& p) { p.setInt("c", 3); p.flush(); },
         {{"c", false, 3, 0}}},
        {"the same value written again",
         [](Prefs& p) { p.setInt("Coins", 1); },
         [](Prefs& p) { p.setInt("Coins", 2); },
         [](Prefs& p) { p.setInt("Coins", 2); },
         {{"Coins", false, 2, 0}}},
    };
    for (const LockedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        Log caseLog;
        // The short waits matter here, as the writes below are made while the lock is held.
        SqlitePrefs prefs(file, caseLog, kQuick);
        c.before(prefs);

        HeldLock other(file);
        c.whileLocked(prefs);
        for (int frame = 0; frame < 5; ++frame) prefs.poll();  // retried each frame...
        EXPECT_EQ(countLines(caseLog, "prefs: cannot write "), 1u) << "...and logged once";
        EXPECT_FALSE(prefs.allSaved());
        other.release();

        c.afterUnlock(prefs);
        // In the third case there is no flush, so the repeated write itself must have saved
        // everything.
        EXPECT_TRUE(prefs.allSaved());
        EXPECT_TRUE(caseLog.contains("prefs: every value is saved to " + file.string() + " again"));
        EXPECT_TRUE(sameEntries(prefs.entries(), c.expected)) << show(prefs.entries());
        EXPECT_TRUE(sameEntries(committedEntries(), c.expected)) << show(committedEntries());
    }
}

TEST_F(SqlitePrefsTest, AFailedWriteIsSavedByTheNextFrame) {
    SqlitePrefs prefs(file, log, kQuick);
    HeldLock other(file);
    prefs.setInt("Coins", 300);
    // The write has already failed, so freeing the lock does not save the value by itself; that is
    // left to the poll below.
    other.release();
    prefs.poll();
    EXPECT_TRUE(prefs.allSaved());
    EXPECT_EQ(committedEntries().size(), 1u) << "saved without another write or a flush";
}

TEST_F(SqlitePrefsTest, AWriteThatNeverLandedIsNamedAtTheEnd) {
    // Taken before the store exists and held past its end, so neither value can reach the file.
    // The message is looked for after the inner scope, because it is the store's end that writes
    // it.
    HeldLock other(file);
    {
        SqlitePrefs prefs(file, log, kQuick);
        prefs.setInt("Coins", 300);
        prefs.setInt("Unlocked", 4);
    }
    EXPECT_TRUE(log.contains("prefs: these values never reached " + file.string() + ": Coins, Unlocked"));
}

// A lock held for less than the busy timeout is waited out: the write lands at once.
TEST_F(SqlitePrefsTest, AWriteWaitsForAnotherProcessesShortLock) {
    // Uses the default waits rather than kQuick, since the lock is held for 150 ms and the write
    // has to outlast it.
    SqlitePrefs prefs(file, log);
    auto other = std::make_unique<HeldLock>(file);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        other->release();
    });
    prefs.setInt("Coins", 300);
    // Joined before the checks and before the lock object is destroyed, so release() does not run
    // on two threads at once.
    releaser.join();
    EXPECT_TRUE(prefs.allSaved());
    EXPECT_FALSE(log.contains("prefs:")) << log.recent().back();
    EXPECT_TRUE(sameEntries(committedEntries(), {{"Coins", false, 300, 0}}));
}

// Another process set the store up for too long: this one reads the stored values
// and runs with its changes in memory, then opens the store for writing at a later
// frame with its own writes laid over what it read.
TEST_F(SqlitePrefsTest, AStoreThatCouldNotBeOpenedIsOpenedLater) {
    {
        auto first = open();
        first->setInt("Unlocked", 5);
        first->setInt("Coins", 100);
    }
    auto setUp = FileLock::acquire(fs::path(file.string() + ".lock"), std::chrono::milliseconds(0));
    ASSERT_TRUE(setUp);
    SqlitePrefs prefs(file, log, kQuick);
    EXPECT_FALSE(prefs.persistent());
    EXPECT_TRUE(log.contains("prefs: cannot open store " + file.string() +
                             " for writing (another process kept it busy); read its 2 stored values, changes are "
                             "kept in memory until it can be written"))
        << log.recent().front();
    EXPECT_EQ(prefs.getInt("Unlocked"), 5);
    prefs.setInt("Coins", 250);
    setUp.reset();

    prefs.poll();
    ASSERT_TRUE(prefs.persistent());
    EXPECT_TRUE(prefs.allSaved());
    const std::vector<Entry> expected = {{"Coins", false, 250, 0}, {"Unlocked", false, 5, 0}};
    EXPECT_TRUE(sameEntries(prefs.entries(), expected)) << show(prefs.entries());
    EXPECT_TRUE(sameEntries(committedEntries(), expected)) << show(committedEntries());
}

// Two processes on one store: each writes only what it changed, and sees the
// other's changes from its next poll on, keeping its own pending ones.
TEST_F(SqlitePrefsTest, AnotherProcessesChangesAreNotOverwritten) {
    SqlitePrefs game(file, log, kQuick);
    game.setInt("Coins", 100);
    game.setInt("Unlocked", 1);
    {
        Log shellLog;
        SqlitePrefs shell(file, shellLog);
        shell.setInt("Unlocked", 7);
        shell.setInt("Gun3", 1);
    }
    // The game still remembers Unlocked as 1. Writing out its whole memory would undo the shell's
    // 7, so only the changed key may go to the file.
    game.setInt("Coins", 300);
    game.flush();
    EXPECT_TRUE(sameEntries(committedEntries(), {{"Coins", false, 300, 0}, {"Gun3", false, 1, 0}, {"Unlocked", false, 7, 0}}))
        << show(committedEntries());

    HeldLock other(file);
    game.setInt("Coins", 500);  // pending while the other holds the lock
    other.release();
    {
        Log shellLog;
        SqlitePrefs(file, shellLog).setInt("Unlocked", 8);
    }
    // One poll has to do both jobs: save the pending 500 and take in the 8 written meanwhile.
    game.poll();
    EXPECT_EQ(game.getInt("Unlocked"), 8) << "the other's change is read in";
    EXPECT_EQ(game.getInt("Coins"), 500) << "this process's pending write is kept";
    EXPECT_TRUE(game.allSaved());
    // Coins, Gun3 and Unlocked; merging added or lost no key.
    EXPECT_EQ(committedEntries().size(), 3u);
}

// Between read intervals the game asks SQLite only when the store's files changed: each
// change another process commits is still read on the next poll, before a retried write too.
TEST_F(SqlitePrefsTest, BetweenReadIntervalsEachCommittedChangeIsReadOnTheNextPoll) {
    SqlitePrefsOptions hourly = kQuick;
    hourly.readInterval = std::chrono::hours(1);
    SqlitePrefs game(file, log, hourly);
    game.setInt("Coins", 100);
    game.poll();
    for (int value = 1; value <= 3; ++value) {
        {
            Log shellLog;
            SqlitePrefs(file, shellLog).setInt("Unlocked", value);
        }
        game.poll();
        EXPECT_EQ(game.getInt("Unlocked"), value) << "change " << value;
    }

    HeldLock other(file);
    game.setInt("Coins", 500);  // pending while the other holds the lock
    other.release();
    {
        Log shellLog;
        SqlitePrefs(file, shellLog).setInt("Unlocked", 8);
    }
    game.poll();
    EXPECT_EQ(game.getInt("Unlocked"), 8);
    EXPECT_EQ(game.getInt("Coins"), 500) << "this process's pending write is kept";
    EXPECT_TRUE(game.allSaved());
    EXPECT_EQ(committedEntries().size(), 2u);
}

// A batch is one transaction: with the store locked neither value changes, in memory
// or on disk; once free, both are written and survive a reopen.
TEST_F(SqlitePrefsTest, BatchWritesAllOrNothing) {
    {
        SqlitePrefs prefs(file, log);
        prefs.setInt("Coins", 800);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(prefs.setIntsTogether({{"Coins", 300}, {"Gun1", 1}}));
        // Unlike setInt, which keeps a failed write in memory and tries again later, a failed
        // batch is dropped as a whole. The caller learns of it from the false result and has to
        // call again, as happens below.
        EXPECT_EQ(prefs.getInt("Coins"), 800);
        EXPECT_FALSE(prefs.hasKey("Gun1"));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Read after the rollback; it shows that no part of the failed batch reached the file.
        EXPECT_TRUE(sameEntries(committedEntries(), {{"Coins", false, 800, 0}})) << show(committedEntries());
        EXPECT_TRUE(prefs.setIntsTogether({{"Coins", 300}, {"Gun1", 1}}));
    }
    SqlitePrefs reopened(file, log);
    EXPECT_TRUE(sameEntries(reopened.entries(), {{"Coins", false, 300, 0}, {"Gun1", false, 1, 0}})) << show(reopened.entries());
}

TEST_F(SqlitePrefsTest, NoUsableFolderKeepsValuesInMemory) {
    // A regular file where a folder is needed stops the store from being created even for a user
    // with full rights, which a read-only folder would not.
    writeBytes(dir.path() / "blocker", "a file where the folder should be");
    SqlitePrefs prefs(dir.path() / "blocker" / "prefs.db", log);
    EXPECT_TRUE(log.contains("settings are kept in memory for now"));
    EXPECT_FALSE(prefs.persistent());
    prefs.setInt("Coins", 9);
    // Flushing with no file behind the store must not lose the value.
    prefs.flush();
    EXPECT_EQ(prefs.getInt("Coins"), 9);
}

// ---- A start the store cannot be written at ------------------------------------------

// Another connection in exclusive locking mode: after its first write it keeps the file
// locked against every reader and writer until it closes.
class ExclusiveHolder {
public:
    ExclusiveHolder(const fs::path& file, const char* write) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, write, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~ExclusiveHolder() { release(); }
    void release() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// A player's progress and settings, as stored before the start.
const std::vector<Entry> kStored = {{"Coins", false, 5000, 0},
                                    {"ScrollerValueForest", true, 0, 0.0356f},
                                    {"Unlocked", false, 5, 0},
                                    {"settings.renderScale", false, 100, 0}};

void seed(const fs::path& file, const std::vector<Entry>& entries) {
    Log quiet;
    SqlitePrefs prefs(file, quiet);
    for (const Entry& e : entries) e.isFloat ? prefs.setFloat(e.key, e.floatValue) : prefs.setInt(e.key, e.intValue);
}

std::vector<Entry> storedIn(const fs::path& file, SqlitePrefsOptions options = {}) {
    Log quiet;
    return SqlitePrefs(file, quiet, options).entries();
}

// What a won level 0 writes: the reward onto the balance, the thermal flag, and the
// unlock key raised only when the level played is at least the stored one.
void playLevelZero(Prefs& prefs) {
    prefs.setInt("Coins", prefs.getInt("Coins") + 600);
    prefs.setInt("Pressed", 1);
    if (prefs.getInt("Unlocked") <= 0) prefs.setInt("Unlocked", 1);
}

const std::vector<Entry> kAfterLevelZero = {{"Coins", false, 5600, 0},
                                            {"Pressed", false, 1, 0},
                                            {"ScrollerValueForest", true, 0, 0.0356f},
                                            {"Unlocked", false, 5, 0},
                                            {"settings.renderScale", false, 100, 0}};

// Makes the store at `file` unwritable; calling what it returns makes it writable again.
using Blocker = std::function<std::function<void()>(const fs::path& file, const test::TmpfsMount* disk)>;

// The game starts while the store cannot be written, plays a level, and the store
// can be written again some frames later: nothing stored before is lost, the level's
// writes land, and the log never says they did before they have.
void expectAStartThatCannotWriteToLoseNothing(const fs::path& folder, const Blocker& block,
                                              const test::TmpfsMount* disk = nullptr) {
    const fs::path file = folder / "prefs.db";
    seed(file, kStored);
    const std::function<void()> unblock = block(file, disk);
    Log runLog;
    {
        SqlitePrefs game(file, runLog, kQuick);
        EXPECT_TRUE(game.readable());
        EXPECT_FALSE(game.persistent());
        EXPECT_TRUE(sameEntries(game.entries(), kStored)) << "read at the start: " << show(game.entries());
        EXPECT_EQ(countLines(runLog, "; read its 4 stored values"), 1u) << (runLog.recent().empty() ? "" : runLog.recent().front());

        playLevelZero(game);
        for (int frame = 0; frame < 3; ++frame) game.poll();
        EXPECT_FALSE(game.allSaved());
        EXPECT_TRUE(sameEntries(game.entries(), kAfterLevelZero)) << show(game.entries());
        EXPECT_FALSE(runLog.contains("every value is saved")) << "nothing has been saved yet";
        const auto meanwhile = storedIn(file, kQuick);
        EXPECT_TRUE(sameEntries(meanwhile, kStored)) << "the file is as it was: " << show(meanwhile);

        unblock();
        game.poll();
        EXPECT_TRUE(game.allSaved());
        EXPECT_TRUE(runLog.contains("prefs: every value is saved to " + file.string() + " again"));
        EXPECT_FALSE(runLog.contains("prefs: kept")) << "no row changed behind this run's back";
        EXPECT_TRUE(sameEntries(game.entries(), kAfterLevelZero)) << show(game.entries());
    }
    EXPECT_TRUE(sameEntries(storedIn(file), kAfterLevelZero)) << show(storedIn(file));
}

TEST_F(SqlitePrefsTest, AStartWhileAnotherProcessHoldsALockLosesNothing) {
    struct Case {
        const char* name;
        Blocker block;
    };
    const Case cases[] = {
        {"the set-up lock",
         [](const fs::path& f, const test::TmpfsMount*) -> std::function<void()> {
             auto held = std::make_shared<std::optional<FileLock>>(
                 FileLock::acquire(fs::path(f.string() + ".lock"), std::chrono::milliseconds(0)));
             EXPECT_TRUE(held->has_value());
             return [held] { held->reset(); };
         }},
        {"the file in exclusive mode",
         [](const fs::path& f, const test::TmpfsMount*) -> std::function<void()> {
             auto held = std::make_shared<ExclusiveHolder>(f, "UPDATE prefs SET ivalue = ivalue");
             return [held] { held->release(); };
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectAStartThatCannotWriteToLoseNothing(dir.path() / std::to_string(n++), c.block);
    }
}

TEST_F(SqlitePrefsTest, AStartOnAFullOrReadOnlyDiskLosesNothing) {
    struct Case {
        const char* name;
        Blocker block;
    };
    const Case cases[] = {
        {"a full disk",
         [](const fs::path&, const test::TmpfsMount* disk) -> std::function<void()> {
             disk->fill();
             return [disk] { disk->unfill(); };
         }},
        {"a read-only disk",
         [](const fs::path&, const test::TmpfsMount* disk) -> std::function<void()> {
             EXPECT_TRUE(disk->setReadOnly(true));
             return [disk] { EXPECT_TRUE(disk->setReadOnly(false)); };
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / std::to_string(n++);
        test::TmpfsMount disk(folder, "size=1m");
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << ")";
        expectAStartThatCannotWriteToLoseNothing(folder, c.block, &disk);
    }
}

// Read as it stands on the disk, the file misses what a lock holder has in its journal:
// a value this run wrote over such a stale read gives way to the newer row.
TEST_F(SqlitePrefsTest, AStaleReadNeverWritesOverANewerRow) {
    seed(file, kStored);
    auto holder = std::make_unique<ExclusiveHolder>(file, "UPDATE prefs SET ivalue = 7000 WHERE key = 'Coins'");
    {
        SqlitePrefs game(file, log, kQuick);
        EXPECT_EQ(game.getInt("Coins"), 5000);
        EXPECT_TRUE(log.contains("read its 4 stored values (without the changes still in its journal)"))
            << log.recent().front();
        playLevelZero(game);
        game.poll();
        holder.reset();
        game.poll();
        EXPECT_TRUE(game.allSaved());
        EXPECT_EQ(game.getInt("Coins"), 7000);
        EXPECT_TRUE(log.contains("prefs: kept what another process stored in " + file.string() +
                                 " over values this run had not saved yet: Coins = 7000 (this run: 5600)"))
            << log.recent().back();
    }
    std::vector<Entry> expected = kAfterLevelZero;
    expected[0].intValue = 7000;
    EXPECT_TRUE(sameEntries(storedIn(file), expected)) << show(storedIn(file));
}

// Values written while nothing could be read (here the data folder is not there yet)
// fill only the keys the store lacks; its own rows are kept and named.
TEST_F(SqlitePrefsTest, WritesMadeBeforeTheStoreCouldBeReadNeverReplaceItsRows) {
    const fs::path folder = dir.path() / "data";
    writeBytes(folder, "a file where the folder should be");
    SqlitePrefs game(folder / "prefs.db", log, kQuick);
    EXPECT_FALSE(game.readable());
    playLevelZero(game);
    EXPECT_EQ(game.getInt("Coins"), 600);
    game.poll();

    fs::remove(folder);
    seed(folder / "prefs.db", kStored);
    game.poll();
    EXPECT_TRUE(game.readable());
    EXPECT_TRUE(game.allSaved());
    std::vector<Entry> expected = kStored;
    expected.insert(expected.begin() + 1, {"Pressed", false, 1, 0});
    EXPECT_TRUE(sameEntries(game.entries(), expected)) << show(game.entries());
    EXPECT_TRUE(sameEntries(storedIn(folder / "prefs.db"), expected)) << show(storedIn(folder / "prefs.db"));
    EXPECT_TRUE(log.contains("prefs: kept what " + (folder / "prefs.db").string() +
                             " holds over values this run wrote before it could read them: Coins = 5000 (this run: "
                             "600), Unlocked = 5 (this run: 1)"))
        << log.recent().back();
}

// A frame's retry only tries: with both locks held and an open time-out of a minute,
// poll() comes back at once (it reads the file as it stands meanwhile).
TEST_F(SqlitePrefsTest, ARetryToOpenNeverWaitsOnAFrame) {
    const fs::path folder = dir.path() / "data";
    writeBytes(folder, "a file where the folder should be");
    const SqlitePrefsOptions patient{std::chrono::minutes(1), std::chrono::minutes(1), std::chrono::milliseconds(0)};
    SqlitePrefs game(folder / "prefs.db", log, patient);
    ASSERT_FALSE(game.readable());
    fs::remove(folder);
    seed(folder / "prefs.db", kStored);
    auto setUp = FileLock::acquire(folder / "prefs.db.lock", std::chrono::milliseconds(0));
    ExclusiveHolder holder(folder / "prefs.db", "UPDATE prefs SET ivalue = ivalue");

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3; ++frame) game.poll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "a frame waited for the lock";
    EXPECT_TRUE(sameEntries(game.entries(), kStored)) << show(game.entries());
    EXPECT_FALSE(game.persistent());

    setUp.reset();
    holder.release();
    game.poll();
    EXPECT_TRUE(game.persistent());
}

// A lock held for less than the open time-out is waited out: the store opens for
// writing at once, with nothing logged.
TEST_F(SqlitePrefsTest, AStoreOpensPastAnotherConnectionsShortLock) {
    struct Case {
        const char* name;
        std::function<std::function<void()>(const fs::path&)> hold;
    };
    const Case cases[] = {
        {"the set-up lock",
         [](const fs::path& f) -> std::function<void()> {
             auto held = std::make_shared<std::optional<FileLock>>(
                 FileLock::acquire(fs::path(f.string() + ".lock"), std::chrono::milliseconds(0)));
             EXPECT_TRUE(held->has_value());
             return [held] { held->reset(); };
         }},
        {"the file in exclusive mode",
         [](const fs::path& f) -> std::function<void()> {
             auto held = std::make_shared<ExclusiveHolder>(f, "UPDATE prefs SET ivalue = ivalue");
             return [held] { held->release(); };
         }},
    };
    // Short waits for writes, so only the open's own time-out can see the lock out.
    const SqlitePrefsOptions options{std::chrono::milliseconds(5000), std::chrono::milliseconds(20),
                                     std::chrono::milliseconds(0)};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path f = dir.path() / std::to_string(n++) / "prefs.db";
        seed(f, kStored);
        const std::function<void()> release = c.hold(f);
        std::thread holder([&] {  // the holder's own short transaction
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            release();
        });
        Log openLog;
        {
            SqlitePrefs prefs(f, openLog, options);
            holder.join();
            EXPECT_TRUE(prefs.persistent());
            EXPECT_TRUE(sameEntries(prefs.entries(), kStored)) << show(prefs.entries());
            prefs.setInt("Coins", 5600);
            EXPECT_TRUE(prefs.allSaved());
        }
        EXPECT_FALSE(openLog.contains("prefs:")) << openLog.recent().front();
        EXPECT_EQ(SqlitePrefs(f, openLog).getInt("Coins"), 5600);
    }
}

// ---- A killed writer ----------------------------------------------------------------

// Reads one report from the writer; false at its end. The long poll only guards
// against a hung child, it does not time anything.
bool readReport(int fd, int& index) {
    pollfd p{fd, POLLIN, 0};
    // Zero means the time ran out and -1 an error; both end the reading. A closed pipe counts as
    // ready, and the read below then returns 0, which is not a full report.
    if (poll(&p, 1, 60'000) != 1) return false;
    return read(fd, &index, sizeof index) == static_cast<ssize_t>(sizeof index);
}

std::string keyOf(int index) {
    std::string key = "k";  // built in two steps: `"k" + to_string` trips a false -Wrestrict in GCC 12
    key += std::to_string(index);
    return key;
}

// Not zero for the indexes used, so a lost key, which reads as 0, cannot pass for a stored one:
// index 0 gives 1 and index 2000 gives 14001.
int valueOf(int index) { return index * 7 + 1; }

TEST_F(SqlitePrefsTest, KilledWriterLosesNothingItCommitted) {
    constexpr int kKillAfter = 2000;  // reports read before the kill; the writer keeps going meanwhile
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The parent has not opened the store yet, which matters because an SQLite connection must not
    // be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log childLog;
        SqlitePrefs prefs(file, childLog);
        // The bound keeps valueOf within int: seven times an eighth of INT_MAX, plus one, still
        // fits.
        for (int i = 0; i < INT_MAX / 8; ++i) {
            prefs.setInt(keyOf(i), valueOf(i));
            // The report follows the write, so an index in the pipe stands for a value already
            // stored. _exit ends the child without returning into the test, whose cleanup would
            // otherwise run twice.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
        _exit(1);
    }
    // Without this the parent would hold a write end itself, and the pipe would not report its end
    // once the child is dead.
    close(fds[1]);
    int last = -1, index = -1;
    while (last < kKillAfter && readReport(fds[0], index)) last = index;
    // SIGKILL cannot be caught, so the child's store gets no chance to flush or close.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone no more reports can arrive, but those already in the pipe can still
    // be read.
    waitpid(child, &status, 0);
    while (readReport(fds[0], index)) last = index;  // reported before it died: committed too
    close(fds[0]);
    // A child that ended by itself, with code 1 or 2, would prove nothing about being killed, so
    // that fails the test.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped before the kill";
    ASSERT_GE(last, kKillAfter);

    auto prefs = open();
    EXPECT_FALSE(log.contains("prefs:")) << log.recent().back();
    int missing = 0;
    // Adds one for each reported index whose value is absent or wrong.
    for (int i = 0; i <= last; ++i) missing += prefs->getInt(keyOf(i)) != valueOf(i);
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    // Nothing half-written: at most the one write in flight beyond the last report.
    for (const Entry& e : prefs->entries()) {
        // Drops the leading "k", so "k17" gives 17. The key "after" is written only once this loop
        // is done, as std::stoi would throw on it.
        const int i = std::stoi(e.key.substr(1));
        // The child may die after a write was stored but before it was reported, which allows one
        // index more than the last report.
        EXPECT_LE(i, last + 1);
        EXPECT_EQ(e.intValue, valueOf(i));
    }
    prefs->setInt("after", 1);  // and the store takes writes again
    prefs.reset();
    EXPECT_EQ(open()->getInt("after"), 1);
}

}  // namespace
}  // namespace orrin
