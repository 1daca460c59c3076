// A SQLite file system that can refuse writes the way a full disk or a read-only file does,
// for tests of what the stores do when the disk cannot take a save. Installed as the default
// while a FaultyVfs object lives; with no fault set it behaves exactly like the real one.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testsupport {

// Wraps SQLite's default file system and stands in as the default for as long as the object lives.
// open() places a small File in front of the real file's storage and gives SQLite a method table
// whose entries forward to the real file. Writes and truncations first pass through failure(),
// which runs the hook and applies the current fault. Connections opened through it must be closed
// before the object is destroyed, since their files point back to it and to its method table.
class FaultyVfs {
public:
    // ReadOnly refuses writes and truncations; DiskFull also refuses creating a file and growing
    // the write-ahead log's index.
    enum class Fault { None, DiskFull, ReadOnly };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the real version number and functions; just the fields set below differ.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates this many bytes for each file, so it must cover both the wrapper and
        // the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // The real one was never unregistered; registering it again just makes it the default once
        // more.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_ and open files keep their owner, so the object must stay
    // where it is.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void set(Fault f) { fault_.store(f); }
    // Called before every write, truncation and sync of a file (any thread): a harness counts
    // them, e.g. to stop the process in the middle of a transaction.
    void onWrite(void (*hook)()) { onWrite_.store(hook); }
    int refusedWrites() const { return refused_.load(); }

private:
    // base must stay the first member: SQLite hands back a pointer to it, which self() casts to
    // File.
    struct File {
        sqlite3_file base;     // methods_ of the wrapper
        FaultyVfs* owner;
        sqlite3_file* real;    // follows this struct in the same allocation
    };

    int failure() {
        // The hook runs before the fault is looked at, so it also sees writes that are then
        // refused.
        if (auto* hook = onWrite_.load()) hook();
        switch (fault_.load()) {
            case Fault::DiskFull: ++refused_; return SQLITE_FULL;
            case Fault::ReadOnly: ++refused_; return SQLITE_READONLY;
            case Fault::None: break;
        }
        return SQLITE_OK;
    }
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* owner = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = self(file);
        // Leaves pMethods null, so SQLite will not call xClose on a file refused below.
        std::memset(f, 0, sizeof(File));
        f->owner = owner;
        f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
        // Creating a file needs room too.
        if ((flags & SQLITE_OPEN_CREATE) != 0 && owner->fault_.load() == Fault::DiskFull && name != nullptr) {
            if (sqlite3_vfs* r = owner->real_; r->xAccess != nullptr) {
                int exists = 0;
                r->xAccess(r, name, SQLITE_ACCESS_EXISTS, &exists);
                // A file that already exists still opens on a full disk, even with the create
                // flag.
                if (!exists) {
                    ++owner->refused_;
                    return SQLITE_CANTOPEN;
                }
            }
        }
        // The real open gets its own real_ and not the wrapper's vfs.
        const int rc = owner->real_->xOpen(owner->real_, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || f->real->pMethods == nullptr) {
            f->base.pMethods = nullptr;
            return rc;
        }
        f->base.pMethods = owner->methodsFor(f->real->pMethods);
        return rc;
    }

    // Refills the table when the real file's table differs from the last one copied. The lambdas
    // capture nothing, as C function pointers require, and find the owner and the real methods
    // through the file itself.
    const sqlite3_io_methods* methodsFor(const sqlite3_io_methods* r) {
        if (realMethods_ == r) return &methods_;
        realMethods_ = r;
        methods_ = *r;
        methods_.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
            return real(f)->pMethods->xRead(real(f), buf, n, off);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
            if (const int rc = self(f)->owner->failure()) return rc;
            return real(f)->pMethods->xWrite(real(f), buf, n, off);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (const int rc = self(f)->owner->failure()) return rc;
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            // A sync runs the hook but is neither refused nor counted, whatever the fault.
            if (auto* hook = self(f)->owner->onWrite_.load()) hook();
            return real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // The write-ahead log's index needs room when it grows: a full disk refuses that too.
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (extend != 0 && self(f)->owner->fault_.load() == Fault::DiskFull) {
                void volatile* existing = nullptr;
                // Asks again with extend 0, which maps the region only if it is already there. An
                // existing region is handed out as usual; a missing one would need room, so it
                // counts as refused.
                const int rc = real(f)->pMethods->xShmMap(real(f), page, size, 0, &existing);
                if (rc == SQLITE_OK && existing != nullptr) {
                    *out = existing;
                    return SQLITE_OK;
                }
                ++self(f)->owner->refused_;
                *out = nullptr;
                return SQLITE_IOERR_SHMSIZE;
            }
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), off, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 off, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), off, p);
        };
        return &methods_;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    const sqlite3_io_methods* realMethods_ = nullptr;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> refused_{0};
    std::atomic<void (*)()> onWrite_{nullptr};
};

}  // namespace testsupport
