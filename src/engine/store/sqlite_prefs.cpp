#include "engine/store/sqlite_prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace orrin {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a store this code wrote
// Another process may be recovering the WAL while we open; wait for it then,
// never on a frame's write (a write that finds the store locked fails and is retried).
constexpr int kOpenBusyTimeoutMs = 1000;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK(type IN ('int', 'float')),"
    "  ivalue INTEGER NOT NULL DEFAULT 0,"
    "  rvalue REAL"  // NULL holds a NaN, which SQLite cannot store as REAL
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

struct StoreError : std::runtime_error {
    StoreError(const std::string& what, bool busy = false) : std::runtime_error(what), busy(busy) {}
    bool busy;
};

[[noreturn]] void fail(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    throw StoreError(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
    return {stmt, sqlite3_finalize};
}

// The first column of the first row of a one-statement query, as text.
std::string queryText(sqlite3* db, const char* sql) {
    auto stmt = prepare(db, sql);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) fail(db, rc);
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
}

void loadRows(sqlite3* db, MemoryPrefs& cache) {
    auto stmt = prepare(db, "SELECT key, type, ivalue, rvalue FROM prefs");
    sqlite3_stmt* s = stmt.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* rawType = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (!rawKey || !rawType) throw StoreError("a row without key or type");
        const std::string key = rawKey, type = rawType;
        if (type == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(s, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                throw StoreError("integer \"" + key + "\" out of range");
            cache.put(MemoryPrefs::intEntry(key, static_cast<int>(value)));
        } else if (type == "float") {
            const float value = sqlite3_column_type(s, 3) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(s, 3));
            cache.put(MemoryPrefs::floatEntry(key, value));
        } else {
            throw StoreError("\"" + key + "\" has unknown type \"" + type + "\"");
        }
    }
    if (rc != SQLITE_DONE) fail(db, rc);
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// The files SQLite keeps beside a store; they belong to it and move with it.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

bool storeExists(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(withSuffix(file, suffix), ec))) return true;
    return false;
}

}  // namespace

void SqlitePrefs::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePrefs::Finalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePrefs::SqlitePrefs(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    const std::string where = file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        log_.write("prefs: cannot create folder " + file_.parent_path().string() + " (" + ec.message() +
                   "); settings are kept in memory only");
        return;
    }

    auto error = tryOpen();
    if (!error) return;
    if (error->busy || !storeExists(file_)) {
        log_.write("prefs: cannot open store " + where + " (" + error->reason + "); settings are kept in memory only");
        return;
    }
    const fs::path aside = moveAside(ec);
    if (ec) {
        log_.write("prefs: store " + where + " is unreadable (" + error->reason + ") and cannot be moved aside (" +
                   ec.message() + "); settings are kept in memory only");
        return;
    }
    log_.write("prefs: store " + where + " is unreadable (" + error->reason + "); moved aside to " + aside.string() +
               "; starting empty");
    if (auto again = tryOpen())
        log_.write("prefs: cannot create store " + where + " (" + again->reason + "); settings are kept in memory only");
}

SqlitePrefs::~SqlitePrefs() {
    // Closing the last connection checkpoints the WAL by itself.
    if (db_) saveUnsaved();
}

std::optional<SqlitePrefs::OpenError> SqlitePrefs::tryOpen() {
    try {
        openDatabase();
        return std::nullopt;
    } catch (const StoreError& e) {
        close();
        cache_.deleteAll();
        return OpenError{e.what(), e.busy};
    }
}

void SqlitePrefs::openDatabase() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

    // Read-only checks first: a file that is not ours is moved aside unaltered.
    // A file that is not a database fails on its first read, here.
    const std::string check = queryText(raw, "PRAGMA quick_check");
    if (check != "ok") throw StoreError("damaged: " + check);
    const std::string version = queryText(raw, "PRAGMA user_version");
    const bool fresh = version == "0";
    if (fresh && queryText(raw, "SELECT count(*) FROM sqlite_master") != "0")
        throw StoreError("a database with another schema");
    if (!fresh && version != std::to_string(kSchemaVersion)) throw StoreError("unknown store version " + version);

    if (!fresh) loadRows(raw, cache_);

    if (queryText(raw, "PRAGMA journal_mode = WAL") != "wal") throw StoreError("cannot use a WAL journal");
    exec(raw, "PRAGMA synchronous = NORMAL");
    if (fresh) exec(raw, kCreateSchema);
    upsert_.reset(prepare(raw,
                          "INSERT INTO prefs(key, type, ivalue, rvalue) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                          "rvalue = excluded.rvalue",
                          SQLITE_PREPARE_PERSISTENT)
                      .release());
    erase_.reset(prepare(raw, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT).release());
    eraseAll_.reset(prepare(raw, "DELETE FROM prefs", SQLITE_PREPARE_PERSISTENT).release());
    sqlite3_busy_timeout(raw, 0);
}

void SqlitePrefs::close() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
}

fs::path SqlitePrefs::moveAside(std::error_code& ec) const {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string stem = ".corrupt-" + std::to_string(now);
    fs::path target = withSuffix(file_, stem);
    for (int n = 2; storeExists(target); ++n) target = withSuffix(file_, stem + "-" + std::to_string(n));

    ec.clear();
    for (const char* suffix : kCompanions) {
        const fs::path from = withSuffix(file_, suffix);
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(from, missing))) continue;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) break;
    }
    return target;
}

void SqlitePrefs::setInt(const std::string& key, int value) { write(MemoryPrefs::intEntry(key, value)); }

void SqlitePrefs::setFloat(const std::string& key, float value) { write(MemoryPrefs::floatEntry(key, value)); }

bool SqlitePrefs::setIntsTogether(const std::vector<std::pair<std::string, int>>& values) {
    if (db_) {
        if (!execBatch("BEGIN IMMEDIATE")) return false;
        for (const auto& [key, value] : values) {
            sqlite3_stmt* stmt = upsert_.get();
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 3, value);
            sqlite3_bind_double(stmt, 4, 0.0);
            if (!run(stmt, "\"" + key + "\"")) {
                execBatch("ROLLBACK");
                return false;
            }
        }
        if (!execBatch("COMMIT")) {
            execBatch("ROLLBACK");
            return false;
        }
    }
    for (const auto& [key, value] : values) {
        cache_.put(MemoryPrefs::intEntry(key, value));
        unsaved_.erase(key);
    }
    return true;
}

bool SqlitePrefs::execBatch(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log_.write("prefs: cannot write a batch of keys to " + file_.string() + " (" + sqlite3_errmsg(db_.get()) +
               "); nothing of it is kept");
    return false;
}

void SqlitePrefs::write(const Entry& entry) {
    if (cache_.put(entry) || unsaved_.contains(entry.key)) save(entry.key);
}

void SqlitePrefs::deleteKey(const std::string& key) {
    if (!cache_.hasKey(key) && !unsaved_.contains(key)) return;
    cache_.deleteKey(key);
    save(key);
}

void SqlitePrefs::deleteAll() {
    if (cache_.empty() && unsaved_.empty() && !unsavedClear_) return;
    cache_.deleteAll();
    unsaved_.clear();
    unsavedClear_ = !run(eraseAll_.get(), "all keys");
}

void SqlitePrefs::flush() {
    if (!db_) return;
    saveUnsaved();
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        log_.write("prefs: cannot flush " + file_.string() + " (" + sqlite3_errmsg(db_.get()) +
                   "); the written values stay in its journal");
}

void SqlitePrefs::save(const std::string& key) {
    if (!db_) return;
    const Entry* entry = cache_.find(key);
    sqlite3_stmt* stmt = entry ? upsert_.get() : erase_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (entry) {
        sqlite3_bind_text(stmt, 2, entry->isFloat ? "float" : "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, entry->isFloat ? 0 : entry->intValue);
        sqlite3_bind_double(stmt, 4, entry->isFloat ? entry->floatValue : 0.0);
    }
    if (run(stmt, "\"" + key + "\""))
        unsaved_.erase(key);
    else
        unsaved_.insert(key);
}

bool SqlitePrefs::run(sqlite3_stmt* stmt, std::string_view what) {
    if (!db_) return true;
    const int rc = sqlite3_step(stmt);
    const std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    log_.write("prefs: cannot write " + std::string(what) + " to " + file_.string() + " (" + reason +
               "); keeping it in memory");
    return false;
}

void SqlitePrefs::saveUnsaved() {
    if (unsavedClear_) {
        if (!run(eraseAll_.get(), "all keys")) return;
        unsavedClear_ = false;
        for (const Entry& e : cache_.entries()) unsaved_.insert(e.key);  // the clear took their rows too
    }
    const std::set<std::string> keys = unsaved_;
    for (const std::string& key : keys) save(key);
}

}  // namespace orrin
