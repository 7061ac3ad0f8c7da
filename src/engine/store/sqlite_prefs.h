#pragma once
// Stored settings kept in one SQLite file, in WAL mode with synchronous=NORMAL:
// a killed process loses nothing that was written, and a crash never leaves a
// half-written store. Every value is cached at open, so reads never touch the
// disk; a write of the value already stored costs nothing; any other write is
// saved at once as its own transaction.
//
// Several processes may use one store at once (the game and `orrin prefs`, or
// many `orrin prefs` runs):
// - Opening (creating the schema, switching to WAL, moving a damaged store aside)
//   happens under the lock file "<name>.lock", so processes set it up one at a time.
// - A store locked by another process is waited for (busyTimeout) and is never
//   taken for a damaged one.
// - Only this process's own changes are written, key by key, as single upserts or
//   deletes; the cache is never written back as a whole. A key this process did not
//   change keeps whatever another process stored. poll() (once a frame in the game)
//   reads in what other processes committed since, keeping this process's own
//   pending writes.
// - A write waiting for the disk lands only over the row this process last read for
//   its key: a row another process changed meanwhile, or one this process never read
//   (it wrote before the store could be read at all), is kept, and the log names it.
//
// A store that SQLite reports as damaged or not a database (or that holds another
// schema, an unknown version or a folder in its place) is logged, moved aside as
// "<name>.corrupt-<unix time>" (never deleted) and replaced by an empty one. Any
// other failure to open for writing (locked too long, read-only or full disk) still
// reads the stored values: read-only, else as an immutable file (which needs no
// journal or shared memory, so it works on a full disk). Writes are then kept in
// memory, and poll() tries to open the store for writing again without waiting on
// anything, so a frame never stalls. A failed write is logged once per run of
// failures; the value keeps serving reads and is saved again on the next write,
// poll(), flush() and destruction. allSaved() tells whether everything written has
// reached the file.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/memory_prefs.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orrin {

struct SqlitePrefsOptions {
    // How long the first open waits for other processes (the set-up lock, a locked
    // store). Later tries, from poll() and flush(), do not wait.
    std::chrono::milliseconds openTimeout{5000};
    // How long one write waits for another process's write to end before it is
    // kept for a retry. The game keeps this short so a frame never stalls long.
    std::chrono::milliseconds busyTimeout{3000};
    // poll() tries a failed open or failed writes again at most this often.
    std::chrono::milliseconds retryInterval{1000};
    // Each write synced to the disk before it returns (synchronous=FULL), for a
    // command that reports a value as stored; the game relies on the WAL instead.
    bool syncEachWrite = false;
    // Between these, poll() asks SQLite for other processes' changes only when the
    // store's files show a change (size or time of the file or its WAL), which costs a
    // stat instead of the store's locks; zero asks on every call.
    std::chrono::milliseconds readInterval{0};
};

class SqlitePrefs : public Prefs {
public:
    SqlitePrefs(std::filesystem::path file, Log& log, SqlitePrefsOptions options = {});
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(const std::string& key) const override { return cache_.getInt(key); }
    float getFloat(const std::string& key) const override { return cache_.getFloat(key); }
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    // One transaction; when it fails the cache keeps the old values too.
    bool setIntsTogether(const std::vector<std::pair<std::string, int>>& values) override;
    bool hasKey(const std::string& key) const override { return cache_.hasKey(key); }
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    // Saves what failed before, then checkpoints the WAL into the main file.
    void flush() override;
    std::vector<Entry> entries() const override { return cache_.entries(); }

    // Once a frame: reads in what other processes committed (whenever the files show a
    // change, at least every readInterval, and always before a retried write), and
    // retries an open for writing or failed writes (at most every retryInterval, never
    // waiting).
    void poll();

    const std::filesystem::path& file() const { return file_; }
    // True once the stored values have been read; false while the file could not be
    // read at all (the values then are only what this process wrote).
    bool readable() const { return everRead_; }
    // False while the store cannot be written: changes then live in memory only.
    bool persistent() const { return conn_.writable; }
    // True when every write of this process has reached the file.
    bool allSaved() const { return persistent() && nothingPending(); }
    // The keys whose last write has not reached the file.
    const std::set<std::string>& unsavedKeys() const { return unsaved_; }
    // Gives up the writes that have not reached the file, for a command that has
    // reported them as not stored: they must not land later, at its exit.
    void dropUnsaved();

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const;
    };

    // How a connection reads the file: as the store, read-only, or as an immutable
    // file (no locks, no journal, no shared memory: what a full disk still allows).
    enum class Access { ReadWrite, ReadOnly, Snapshot };
    struct Connection {
        std::unique_ptr<sqlite3, CloseDb> db;  // before the statements: closed after them
        std::unique_ptr<sqlite3_stmt, Finalize> upsert, erase, eraseAll, dataVersionQuery;
        bool writable = false;
        long long dataVersion = -1;
    };

    // Opens the store for writing, waiting up to `wait` for other processes; when it
    // cannot be written, reads it as well as it can (openForReading).
    void open(std::chrono::milliseconds wait);
    void openForReading(const std::string& why, std::chrono::milliseconds wait);
    bool nothingPending() const { return unsaved_.empty() && !unsavedClear_; }  // no write waits for the disk
    // Null on success; otherwise `out` is left closed. `damaged` when the file is not
    // a store this code can read, as opposed to one it could not reach.
    struct OpenError {
        std::string reason;
        bool damaged = false;
        int code = 0;  // SQLite's result code
    };
    std::optional<OpenError> tryOpen(Access access, std::chrono::milliseconds wait, Connection& out, MemoryPrefs& rows);
    Connection openDatabase(Access access, std::chrono::milliseconds wait, MemoryPrefs& rows);
    std::filesystem::path moveAside(std::error_code& ec) const;
    // The rows just read, with this process's unsaved changes over them where the
    // row is still the one this process last read.
    void adoptRows(MemoryPrefs rows);
    void readOthersChanges();

    void write(const Entry& entry);
    void store(const std::string& key);  // saves the key, after what failed before
    bool save(const std::string& key);  // brings the key's row in line with the cache
    bool run(sqlite3_stmt* stmt, std::string_view what);
    bool saveUnsaved();
    void noteFailure(const std::string& text);
    void noteSaved();
    bool execBatch(const char* sql);

    std::filesystem::path file_;
    Log& log_;
    SqlitePrefsOptions options_;
    MemoryPrefs cache_;
    // The rows as this process last read or wrote them: what a pending write may replace.
    MemoryPrefs lastRead_;
    bool everRead_ = false;  // the store's rows have been read at least once
    // Keys whose row may differ from the cache because a write failed or the store could not be written.
    std::set<std::string> unsaved_;
    bool unsavedClear_ = false;  // a deleteAll that did not reach the disk
    bool failing_ = false;       // a failure was logged and nothing has been saved since
    std::chrono::steady_clock::time_point nextRetry_{};
    std::chrono::steady_clock::time_point nextRead_{};
    // Size and modification time of the store and its WAL when poll() last read.
    struct FilesSeen {
        long long size[2] = {-1, -1};
        long long modified[2] = {-1, -1};
        bool operator==(const FilesSeen&) const = default;
    };
    FilesSeen filesSeen() const;
    FilesSeen seen_;
    Connection conn_;
};

}  // namespace orrin
