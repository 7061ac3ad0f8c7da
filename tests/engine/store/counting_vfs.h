#pragma once
// Test fixture: while alive, SQLite's default VFS is a wrapper that counts every
// call made on the files it opens (reads, writes, syncs, locks, shared-memory
// maps). A store that did no I/O leaves the count unchanged: unlike file sizes
// or times, this also sees reads and locks, and does not depend on page sizes
// or checkpoints.
#include <sqlite3.h>

namespace orrin::test {

class CountingVfs {
public:
    CountingVfs();
    ~CountingVfs();
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    long calls() const { return calls_; }

private:
    struct File;
    template <auto Method>
    struct Forward;
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    long calls_ = 0;
};

}  // namespace orrin::test
