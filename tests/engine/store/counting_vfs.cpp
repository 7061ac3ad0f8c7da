/*
 * Puts a counting layer between SQLite and its default VFS. The constructor copies the real VFS's
 * table, replaces some entries with counting ones and registers the copy as the new default. A
 * database opened after that goes through open(), which gives the file handle a table of
 * forwarding methods, so its later reads, writes and locks add to the same counter. The destructor
 * makes the real VFS the default again. Connections opened through the wrapper must be closed
 * before it is destroyed, because their handles point to its method table and counter.
 */
#include "engine/store/counting_vfs.h"

#include <stdexcept>

namespace orrin::test {

// The wrapper's file: SQLite allocates szOsFile bytes, the real file lives right after it.
struct CountingVfs::File {
    // Must stay the first member: SQLite holds a pointer to this base, and the casts to File* rely
    // on both having the same address.
    sqlite3_file base;
    CountingVfs* owner;
    sqlite3_file* real;
};

// The return type and arguments are deduced from the member pointer, so one body serves methods of
// different signatures.
template <typename R, typename... Args, R (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
struct CountingVfs::Forward<Method> {
    static R call(sqlite3_file* file, Args... args) {
        auto* f = reinterpret_cast<File*>(file);
        ++f->owner->calls_;
        return (f->real->pMethods->*Method)(f->real, args...);
    }
};

CountingVfs::CountingVfs() : real_(sqlite3_vfs_find(nullptr)) {
    if (!real_) throw std::runtime_error("no default SQLite VFS");
    // Entries not replaced below keep the real VFS's functions and are not counted.
    vfs_ = *real_;
    vfs_.zName = "orrin-counting";
    // On a 64-bit build File is three pointers, 24 bytes, so a real size of 120 would give 144.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &CountingVfs::open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        auto* self = static_cast<CountingVfs*>(v->pAppData);
        ++self->calls_;
        return self->real_->xDelete(self->real_, name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        auto* self = static_cast<CountingVfs*>(v->pAppData);
        ++self->calls_;
        return self->real_->xAccess(self->real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
        auto* self = static_cast<CountingVfs*>(v->pAppData);
        return self->real_->xFullPathname(self->real_, name, n, out);
    };

    // Version 3 tells SQLite that the shared-memory and fetch entries may be used; WAL mode needs
    // the former.
    methods_.iVersion = 3;
    methods_.xClose = &Forward<&sqlite3_io_methods::xClose>::call;
    methods_.xRead = &Forward<&sqlite3_io_methods::xRead>::call;
    methods_.xWrite = &Forward<&sqlite3_io_methods::xWrite>::call;
    methods_.xTruncate = &Forward<&sqlite3_io_methods::xTruncate>::call;
    methods_.xSync = &Forward<&sqlite3_io_methods::xSync>::call;
    methods_.xFileSize = &Forward<&sqlite3_io_methods::xFileSize>::call;
    methods_.xLock = &Forward<&sqlite3_io_methods::xLock>::call;
    methods_.xUnlock = &Forward<&sqlite3_io_methods::xUnlock>::call;
    methods_.xCheckReservedLock = &Forward<&sqlite3_io_methods::xCheckReservedLock>::call;
    methods_.xFileControl = &Forward<&sqlite3_io_methods::xFileControl>::call;
    methods_.xSectorSize = &Forward<&sqlite3_io_methods::xSectorSize>::call;
    methods_.xDeviceCharacteristics = &Forward<&sqlite3_io_methods::xDeviceCharacteristics>::call;
    methods_.xShmMap = &Forward<&sqlite3_io_methods::xShmMap>::call;
    methods_.xShmLock = &Forward<&sqlite3_io_methods::xShmLock>::call;
    methods_.xShmBarrier = &Forward<&sqlite3_io_methods::xShmBarrier>::call;
    methods_.xShmUnmap = &Forward<&sqlite3_io_methods::xShmUnmap>::call;
    methods_.xFetch = &Forward<&sqlite3_io_methods::xFetch>::call;
    methods_.xUnfetch = &Forward<&sqlite3_io_methods::xUnfetch>::call;

    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register counting VFS");
}

CountingVfs::~CountingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

int CountingVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<CountingVfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->owner = self;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    ++self->calls_;
    const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
    // SQLite calls xClose after a failed open when pMethods is set, so a null from the real VFS
    // has to be passed on as null.
    f->base.pMethods = f->real->pMethods ? &self->methods_ : nullptr;
    return rc;
}

}  // namespace orrin::test
