#pragma once
// Stored settings kept in one SQLite file, in WAL mode with synchronous=NORMAL:
// a killed process loses nothing that was written, and a crash never leaves a
// half-written store. Every value is cached at open, so reads never touch the
// disk; a write of the value already stored costs nothing; any other write is
// saved at once as its own transaction.
//
// A store that cannot be read (not a database, damaged, another schema) is
// logged, moved aside as "<name>.corrupt-<unix time>" and replaced by an empty
// one. When no store can be opened at all, the values live in memory only.
// A failed write is logged; the value keeps serving reads and is saved again
// on the key's next write, on flush() and on destruction.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_prefs.h"
#include "platform/log.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orrin {

class SqlitePrefs : public Prefs {
public:
    SqlitePrefs(std::filesystem::path file, Log& log);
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

    const std::filesystem::path& file() const { return file_; }
    // False when no store could be opened: the values then live in memory only.
    bool persistent() const { return db_ != nullptr; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const;
    };

    // Null on success; otherwise the store is closed and the cache empty.
    struct OpenError {
        std::string reason;
        bool busy = false;  // held by another process: not a damaged store
    };
    std::optional<OpenError> tryOpen();
    void openDatabase();
    void close();
    std::filesystem::path moveAside(std::error_code& ec) const;

    void write(const Entry& entry);
    void save(const std::string& key);  // brings the key's row in line with the cache
    bool run(sqlite3_stmt* stmt, std::string_view what);
    bool execBatch(const char* sql);
    void saveUnsaved();

    std::filesystem::path file_;
    Log& log_;
    MemoryPrefs cache_;
    // Keys whose row may differ from the cache because a write failed.
    std::set<std::string> unsaved_;
    bool unsavedClear_ = false;  // a deleteAll that did not reach the disk
    std::unique_ptr<sqlite3, CloseDb> db_;  // before the statements: closed after them
    std::unique_ptr<sqlite3_stmt, Finalize> upsert_, erase_, eraseAll_;
};

}  // namespace orrin
