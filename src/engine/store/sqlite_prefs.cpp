#include "engine/store/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include "engine/store/file_lock.h"

namespace orrin {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a store this code wrote

// Inside the write lock, so a second process setting up the same file at the same
// moment finds the table made (and the version set) and leaves them alone.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK(type IN ('int', 'float')),"
    "  ivalue INTEGER NOT NULL DEFAULT 0,"
    "  rvalue REAL"  // NULL holds a NaN, which SQLite cannot store as REAL
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// `damaged`: the file is not a store this code can read. Everything else (locked,
// read-only, full, unreachable) says nothing about the file's contents.
struct StoreError : std::runtime_error {
    StoreError(const std::string& what, bool damaged, int code = SQLITE_ERROR)
        : std::runtime_error(what), damaged(damaged), code(code) {}
    bool damaged;
    int code;
    bool busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
};

[[noreturn]] void fail(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    throw StoreError(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
                     rc);
}

// Our own fixed statements on our own table: a plain SQL error there ("no such
// column") means the table is not the one this code made.
template <typename F>
auto onOurSchema(F&& step) {
    try {
        return step();
    } catch (const StoreError& e) {
        if ((e.code & 0xff) == SQLITE_ERROR) throw StoreError(e.what(), true, e.code);
        throw;
    }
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
    auto stmt = onOurSchema([&] { return prepare(db, "SELECT key, type, ivalue, rvalue FROM prefs"); });
    sqlite3_stmt* s = stmt.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* rawType = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (!rawKey || !rawType) throw StoreError("a row without key or type", true);
        const std::string key = rawKey, type = rawType;
        if (type == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(s, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                throw StoreError("integer \"" + key + "\" out of range", true);
            cache.put(MemoryPrefs::intEntry(key, static_cast<int>(value)));
        } else if (type == "float") {
            const float value = sqlite3_column_type(s, 3) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(s, 3));
            cache.put(MemoryPrefs::floatEntry(key, value));
        } else {
            throw StoreError("\"" + key + "\" has unknown type \"" + type + "\"", true);
        }
    }
    if (rc != SQLITE_DONE) fail(db, rc);
}

// Makes the table when the store is new, in one write transaction.
void createSchema(sqlite3* db) {
    exec(db, "BEGIN IMMEDIATE");
    try {
        const std::string version = queryText(db, "PRAGMA user_version");
        if (version == "0") {
            if (queryText(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'prefs'") != "0")
                throw StoreError("a database with another schema", true);
            exec(db, kCreateSchema);
        } else if (version != std::to_string(kSchemaVersion)) {
            throw StoreError("unknown store version " + version, true);
        }
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Switching the journal needs the file to itself for a moment: a busy answer is
// waited out like any other lock.
void useWal(sqlite3* db, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        try {
            const std::string mode = queryText(db, "PRAGMA journal_mode = WAL");
            if (mode == "wal" || sqlite3_db_readonly(db, "main") == 1) return;
            throw StoreError("cannot use a WAL journal (journal mode " + mode + ")", false);
        } catch (const StoreError& e) {
            if (!e.busy() || std::chrono::steady_clock::now() >= deadline) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string immutableUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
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

// Whether two rows (null: no row) hold the same stored value; MemoryPrefs decides
// what counts as the same (floats by bit pattern).
bool sameRow(const Prefs::Entry* a, const Prefs::Entry* b) {
    if (!a || !b) return a == b;
    MemoryPrefs probe;
    probe.put(*a);
    return !probe.put(*b);
}

std::string shown(const Prefs::Entry* e) {
    if (!e) return "no value";
    if (!e->isFloat) return std::to_string(e->intValue);
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), e->floatValue).ptr;
    return std::string(text, end);
}

}  // namespace

void SqlitePrefs::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePrefs::Finalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePrefs::SqlitePrefs(fs::path file, Log& log, SqlitePrefsOptions options)
    : file_(std::move(file)), log_(log), options_(options) {
    open(options_.openTimeout);
}

SqlitePrefs::~SqlitePrefs() {
    // The last chance for what failed before. Closing the last connection checkpoints the WAL by itself.
    if (!persistent() && !nothingPending()) open(options_.openTimeout);
    if (persistent()) saveUnsaved();
    if (!nothingPending()) {
        std::string keys;
        for (const std::string& key : unsaved_) keys += (keys.empty() ? "" : ", ") + key;
        log_.write("prefs: these values never reached " + file_.string() + ": " +
                   (unsavedClear_ ? "the reset of every key" + std::string(keys.empty() ? "" : ", ") : "") + keys);
    }
}

void SqlitePrefs::open(std::chrono::milliseconds wait) {
    const std::string where = file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        noteFailure("prefs: cannot create folder " + file_.parent_path().string() + " (" + ec.message() +
                    "); settings are kept in memory for now");
        return;
    }
    // Processes set a store up one at a time. Without a lock file (a read-only
    // folder) the store is still read, but never moved aside.
    FileLock::Failure lockFailure;
    const auto lock = FileLock::acquire(withSuffix(file_, ".lock"), wait, &lockFailure);
    if (!lock && lockFailure.held) return openForReading("another process kept it busy", wait);

    Connection opened;
    MemoryPrefs rows;
    auto error = tryOpen(Access::ReadWrite, wait, opened, rows);
    if (error && error->damaged && storeExists(file_)) {
        if (!lock) {
            noteFailure("prefs: store " + where + " is unreadable (" + error->reason + ") and cannot be moved aside (" +
                        lockFailure.reason + "); settings are kept in memory for now");
            return;
        }
        const fs::path aside = moveAside(ec);
        if (ec) {
            noteFailure("prefs: store " + where + " is unreadable (" + error->reason + ") and cannot be moved aside (" +
                        ec.message() + "); settings are kept in memory for now");
            return;
        }
        log_.write("prefs: store " + where + " is unreadable (" + error->reason + "); moved aside to " +
                   aside.string() + "; starting empty");
        lastRead_.deleteAll();  // the new store holds nothing: this process's changes go into it
        error = tryOpen(Access::ReadWrite, wait, opened, rows);
    }
    if (!error && !opened.writable) error = OpenError{"the file can only be read", false, SQLITE_READONLY};
    if (error) return openForReading(error->reason, wait);
    conn_ = std::move(opened);
    adoptRows(std::move(rows));
    saveUnsaved();  // what this process wrote while the store could not be written
}

void SqlitePrefs::openForReading(const std::string& why, std::chrono::milliseconds wait) {
    const std::string where = file_.string();
    if (conn_.db) {  // already reading it: the store still cannot be written
        noteFailure("prefs: cannot open store " + where + " for writing (" + why + ")");
        return;
    }
    // Read-only first, which sees the journal and other processes' changes; a file
    // SQLite cannot even read that way (no room for its shared memory, a lock held
    // in exclusive mode) is still read as it stands on the disk.
    Connection reading;
    MemoryPrefs rows;
    bool snapshot = false;
    if (tryOpen(Access::ReadOnly, std::min(wait, options_.busyTimeout), reading, rows)) {
        snapshot = true;
        if (tryOpen(Access::Snapshot, std::chrono::milliseconds(0), reading, rows)) {
            noteFailure("prefs: cannot open store " + where + " (" + why + "); settings are kept in memory for now");
            return;
        }
    }
    std::error_code ec;
    const auto journal = fs::file_size(withSuffix(file_, "-wal"), ec);
    const bool journalMissed = snapshot && !ec && journal > 0;
    const std::size_t count = rows.entries().size();
    conn_ = std::move(reading);
    adoptRows(std::move(rows));
    noteFailure("");  // the line below says it; later failures until a save stay quiet
    log_.write("prefs: cannot open store " + where + " for writing (" + why + "); read its " + std::to_string(count) +
               " stored values" + (journalMissed ? " (without the changes still in its journal)" : "") +
               ", changes are kept in memory until it can be written");
}

std::optional<SqlitePrefs::OpenError> SqlitePrefs::tryOpen(Access access, std::chrono::milliseconds wait,
                                                           Connection& out, MemoryPrefs& rows) {
    try {
        out = openDatabase(access, wait, rows);
        return std::nullopt;
    } catch (const StoreError& e) {
        out = {};
        rows.deleteAll();
        return OpenError{e.what(), e.damaged, e.code};
    }
}

SqlitePrefs::Connection SqlitePrefs::openDatabase(Access access, std::chrono::milliseconds wait, MemoryPrefs& rows) {
    std::error_code ec;
    if (fs::is_directory(file_, ec)) throw StoreError("a folder is in its place", true);
    Connection c;
    sqlite3* raw = nullptr;
    // As an immutable file SQLite needs no shared-memory file beside it, which a
    // read-only folder cannot hold and a full disk cannot grow.
    const int rc = access == Access::Snapshot
                       ? sqlite3_open_v2(immutableUri(file_).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(file_.c_str(), &raw,
                                         access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                         nullptr);
    c.db.reset(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(wait.count()));

    // Read-only checks first: a file that is not ours is moved aside unaltered.
    // A file that is not a database fails on its first read, here.
    const std::string check = queryText(raw, "PRAGMA quick_check");
    if (check != "ok") throw StoreError("damaged: " + check, true);
    const std::string version = queryText(raw, "PRAGMA user_version");
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
    if (version == "0" && !readOnly) {
        createSchema(raw);
    } else if (version == "0") {
        if (queryText(raw, "SELECT count(*) FROM sqlite_master") != "0")
            throw StoreError("a database with another schema", true);
    } else if (version != std::to_string(kSchemaVersion)) {
        throw StoreError("unknown store version " + version, true);
    }
    if (!(readOnly && version == "0")) loadRows(raw, rows);
    if (access == Access::Snapshot) return c;  // read once: an immutable file never changes

    if (!readOnly) {
        useWal(raw, wait);
        exec(raw, options_.syncEachWrite ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        onOurSchema([&] {
            c.upsert.reset(prepare(raw,
                                   "INSERT INTO prefs(key, type, ivalue, rvalue) VALUES(?1, ?2, ?3, ?4) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                                   "rvalue = excluded.rvalue",
                                   SQLITE_PREPARE_PERSISTENT)
                               .release());
            c.erase.reset(prepare(raw, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT).release());
            c.eraseAll.reset(prepare(raw, "DELETE FROM prefs", SQLITE_PREPARE_PERSISTENT).release());
            return 0;
        });
        c.writable = true;
    }
    c.dataVersionQuery.reset(prepare(raw, "PRAGMA data_version", SQLITE_PREPARE_PERSISTENT).release());
    c.dataVersion = std::stoll(queryText(raw, "PRAGMA data_version"));
    sqlite3_busy_timeout(raw, static_cast<int>(options_.busyTimeout.count()));
    return c;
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

void SqlitePrefs::adoptRows(MemoryPrefs rows) {
    const MemoryPrefs fresh = rows;
    std::string keptUnread, keptChanged;  // "key = stored (this run: mine)" lists for the log
    if (!unsavedClear_) {  // a pending reset takes every row away anyway
        for (auto it = unsaved_.begin(); it != unsaved_.end();) {
            const Entry* mine = cache_.find(*it);
            const Entry* now = fresh.find(*it);
            if (sameRow(mine, now)) {
                it = unsaved_.erase(it);  // the store holds it already
                continue;
            }
            // Another process's row, or one this process never read, is not written over.
            const bool unread = !everRead_ && now;
            if (unread || (everRead_ && !sameRow(now, lastRead_.find(*it)))) {
                std::string& list = unread ? keptUnread : keptChanged;
                list += (list.empty() ? "" : ", ") + *it + " = " + shown(now) + " (this run: " + shown(mine) + ")";
                it = unsaved_.erase(it);
                continue;
            }
            if (mine)
                rows.put(*mine);
            else
                rows.deleteKey(*it);
            ++it;
        }
        cache_ = std::move(rows);
    }
    lastRead_ = fresh;
    everRead_ = true;
    if (!keptUnread.empty())
        log_.write("prefs: kept what " + file_.string() + " holds over values this run wrote before it could read them: " +
                   keptUnread);
    if (!keptChanged.empty())
        log_.write("prefs: kept what another process stored in " + file_.string() +
                   " over values this run had not saved yet: " + keptChanged);
}

void SqlitePrefs::readOthersChanges() {
    if (!conn_.dataVersionQuery) return;
    sqlite3_stmt* s = conn_.dataVersionQuery.get();
    const bool ok = sqlite3_step(s) == SQLITE_ROW;
    const long long version = ok ? sqlite3_column_int64(s, 0) : conn_.dataVersion;
    sqlite3_reset(s);
    if (version == conn_.dataVersion) return;
    MemoryPrefs rows;
    try {
        loadRows(conn_.db.get(), rows);
    } catch (const StoreError& e) {
        noteFailure("prefs: cannot read " + file_.string() + " (" + e.what() + "); keeping the values in memory");
        return;
    }
    conn_.dataVersion = version;
    adoptRows(std::move(rows));
}

SqlitePrefs::FilesSeen SqlitePrefs::filesSeen() const {
    FilesSeen seen;
    const std::string paths[2] = {file_.string(), file_.string() + "-wal"};
    for (int i = 0; i < 2; ++i) {
        struct stat st {};
        if (::stat(paths[i].c_str(), &st) != 0) continue;  // no WAL yet: nothing to tell
        seen.size[i] = static_cast<long long>(st.st_size);
        seen.modified[i] = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return seen;
}

void SqlitePrefs::poll() {
    const auto now = std::chrono::steady_clock::now();
    const bool retryDue = now >= nextRetry_;
    if (!persistent() && retryDue) open(std::chrono::milliseconds(0));  // a try, never a wait: this is a frame
    const bool retrying = persistent() && !nothingPending() && retryDue;
    // Others' rows first: a retried write must know whether one of them changed its row.
    const FilesSeen files = options_.readInterval.count() > 0 ? filesSeen() : FilesSeen{};
    if (retrying || now >= nextRead_ || !(files == seen_)) {
        readOthersChanges();
        nextRead_ = now + options_.readInterval;
        seen_ = files;
    }
    if (retrying) saveUnsaved();
}

void SqlitePrefs::setInt(const std::string& key, int value) { write(MemoryPrefs::intEntry(key, value)); }

void SqlitePrefs::setFloat(const std::string& key, float value) { write(MemoryPrefs::floatEntry(key, value)); }

bool SqlitePrefs::setIntsTogether(const std::vector<std::pair<std::string, int>>& values) {
    // All or nothing on the disk itself: with the store out of reach nothing is taken,
    // not even into memory, so a purchase can never be half made or made only in memory.
    if (!persistent()) {
        log_.write("prefs: cannot write a batch of keys to " + file_.string() + " (the store cannot be written now); nothing of it is kept");
        return false;
    }
    if (!execBatch("BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : values) {
        sqlite3_stmt* stmt = conn_.upsert.get();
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
    for (const auto& [key, value] : values) {
        cache_.put(MemoryPrefs::intEntry(key, value));
        lastRead_.put(MemoryPrefs::intEntry(key, value));
        unsaved_.erase(key);
    }
    if (nothingPending()) noteSaved();
    return true;
}

bool SqlitePrefs::execBatch(const char* sql) {
    if (sqlite3_exec(conn_.db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log_.write("prefs: cannot write a batch of keys to " + file_.string() + " (" + sqlite3_errmsg(conn_.db.get()) +
               "); nothing of it is kept");
    return false;
}

void SqlitePrefs::write(const Entry& entry) {
    if (cache_.put(entry) || unsaved_.contains(entry.key)) store(entry.key);
}

void SqlitePrefs::deleteKey(const std::string& key) {
    if (!cache_.hasKey(key) && !unsaved_.contains(key)) return;
    cache_.deleteKey(key);
    store(key);
}

void SqlitePrefs::store(const std::string& key) {
    // Earlier failures go first, so the file takes this process's writes in order.
    if (nothingPending()) {
        save(key);
    } else {
        unsaved_.insert(key);
        saveUnsaved();
    }
}

void SqlitePrefs::deleteAll() {
    if (cache_.empty() && nothingPending()) return;
    cache_.deleteAll();
    unsaved_.clear();
    unsavedClear_ = true;
    saveUnsaved();
}

void SqlitePrefs::flush() {
    if (!persistent() && !nothingPending()) open(std::chrono::milliseconds(0));
    if (!persistent()) return;
    saveUnsaved();
    // Another process reading or writing keeps the journal from being emptied: its
    // frames are committed all the same and go into the main file at a later checkpoint.
    const int rc = sqlite3_wal_checkpoint_v2(conn_.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        log_.write("prefs: cannot flush " + file_.string() + " (" + sqlite3_errmsg(conn_.db.get()) +
                   "); the written values stay in its journal");
}

bool SqlitePrefs::save(const std::string& key) {
    if (!persistent()) {
        unsaved_.insert(key);
        return false;
    }
    const Entry* entry = cache_.find(key);
    sqlite3_stmt* stmt = entry ? conn_.upsert.get() : conn_.erase.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (entry) {
        sqlite3_bind_text(stmt, 2, entry->isFloat ? "float" : "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, entry->isFloat ? 0 : entry->intValue);
        sqlite3_bind_double(stmt, 4, entry->isFloat ? entry->floatValue : 0.0);
    }
    if (!run(stmt, "\"" + key + "\"")) {
        unsaved_.insert(key);
        return false;
    }
    if (entry)
        lastRead_.put(*entry);
    else
        lastRead_.deleteKey(key);
    unsaved_.erase(key);
    if (nothingPending()) noteSaved();
    return true;
}

bool SqlitePrefs::run(sqlite3_stmt* stmt, std::string_view what) {
    const int rc = sqlite3_step(stmt);
    const std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(conn_.db.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    noteFailure("prefs: cannot write " + std::string(what) + " to " + file_.string() + " (" + reason +
                "); keeping it in memory and trying again");
    return false;
}

bool SqlitePrefs::saveUnsaved() {
    if (!persistent()) return false;
    if (unsavedClear_) {
        if (!run(conn_.eraseAll.get(), "the reset of every key")) return false;
        unsavedClear_ = false;
        lastRead_.deleteAll();
        for (const Entry& e : cache_.entries()) unsaved_.insert(e.key);  // the clear took their rows too
    }
    const std::set<std::string> keys = unsaved_;
    for (const std::string& key : keys)
        if (!save(key)) return false;  // the store is still unavailable: the rest waits for the next try
    noteSaved();
    return true;
}

void SqlitePrefs::dropUnsaved() {
    unsaved_.clear();
    unsavedClear_ = false;
    cache_ = lastRead_;
}

void SqlitePrefs::noteFailure(const std::string& text) {
    nextRetry_ = std::chrono::steady_clock::now() + options_.retryInterval;
    if (failing_) return;  // once per run of failures, not once a frame
    failing_ = true;
    if (!text.empty()) log_.write(text);
}

void SqlitePrefs::noteSaved() {
    if (!failing_) return;
    failing_ = false;
    log_.write("prefs: every value is saved to " + file_.string() + " again");
}

}  // namespace orrin
