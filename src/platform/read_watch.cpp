/*
 * Wraps the engine's default file system in one that counts the bytes read from a watched file and
 * can make its reads fail. `Read_Watching_Vfs` registers the wrapper once, and `Open` then places
 * a wrapping file before the default one's file in the same memory. `Watch_Reads` sends a
 * `ReadWatch` through the engine's file control to that file, where `Read` consults it from then
 * on. The counter and the stop flag are atomic, since another thread uses them while a read runs.
 * Everything else is passed on unchanged.
 */
#include "platform/read_watch.h"

#include "platform/error.h"

#include <sqlite3.h>

#include <algorithm>

namespace corvanel {
namespace {

// The engine leaves the opcodes from 100 to the file systems of the program.
constexpr int watch_reads_opcode = 1000;

// A file of the default file system inside one of the program's own, which forwards every call to it.
struct WatchedFile {
    sqlite3_file base; // first, since the engine knows only this
    sqlite3_file* inner;
    ReadWatch* watch;
};

// The cast holds because `base` is the first member and the engine sets aside `szOsFile` bytes,
// room for a whole `WatchedFile`, for each file it opens.
WatchedFile& Own(sqlite3_file* file)
{
    return *reinterpret_cast<WatchedFile*>(file);
}

sqlite3_file* Inner(sqlite3_file* file)
{
    return Own(file).inner;
}

// Usable only once the inner file is open, since its methods are null before that.
const sqlite3_io_methods& Forwarded(sqlite3_file* file)
{
    return *Inner(file)->pMethods;
}

// The engine looks for an interruption only between the steps of a statement, and its check of a whole file
// is one step. A read of the file that fails ends that step too. The bytes read are counted, so that another
// thread can tell how far such a step has gone.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    // Null until `Watch_Reads` is called for this file. Journals and other files opened through
    // this file system keep it null, so their reads are neither counted nor stopped.
    if (ReadWatch* watch = Own(file).watch) {
        if (watch->stopped)
            return SQLITE_IOERR_READ;
        // Counts the amount asked for, before the read is done, so the count also includes a read
        // that then comes up short or fails.
        watch->bytes += amount;
    }
    return Forwarded(file).xRead(Inner(file), buffer, amount, offset);
}

int File_Control(sqlite3_file* file, int opcode, void* argument)
{
    // Handled here and not passed on, since the default file system does not know this opcode. A
    // later call replaces the watch of an earlier one.
    if (opcode == watch_reads_opcode) {
        Own(file).watch = static_cast<ReadWatch*>(argument);
        return SQLITE_OK;
    }
    return Forwarded(file).xFileControl(Inner(file), opcode, argument);
}

// One table for each version of the methods that the default file system's files may have, so that the
// engine calls none that the inner file lacks.
sqlite3_io_methods Methods_Of_Version(int version)
{
    // Starts with null pointers, so a method that belongs to a later version than `version` stays
    // unset.
    sqlite3_io_methods methods{};
    methods.iVersion = version;
    methods.xClose = [](sqlite3_file* file) { return Forwarded(file).xClose(Inner(file)); };
    methods.xRead = Read;
    methods.xWrite = [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        return Forwarded(file).xWrite(Inner(file), data, amount, offset);
    };
    methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
        return Forwarded(file).xTruncate(Inner(file), size);
    };
    methods.xSync = [](sqlite3_file* file, int flags) { return Forwarded(file).xSync(Inner(file), flags); };
    methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
        return Forwarded(file).xFileSize(Inner(file), size);
    };
    methods.xLock = [](sqlite3_file* file, int lock) { return Forwarded(file).xLock(Inner(file), lock); };
    methods.xUnlock = [](sqlite3_file* file, int lock) { return Forwarded(file).xUnlock(Inner(file), lock); };
    methods.xCheckReservedLock = [](sqlite3_file* file, int* reserved) {
        return Forwarded(file).xCheckReservedLock(Inner(file), reserved);
    };
    methods.xFileControl = File_Control;
    methods.xSectorSize = [](sqlite3_file* file) { return Forwarded(file).xSectorSize(Inner(file)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* file) {
        return Forwarded(file).xDeviceCharacteristics(Inner(file));
    };
    // Version 2 adds the shared memory that write-ahead logging works with.
    if (version >= 2) {
        methods.xShmMap = [](sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
            return Forwarded(file).xShmMap(Inner(file), region, size, extend, mapped);
        };
        methods.xShmLock = [](sqlite3_file* file, int offset, int count, int flags) {
            return Forwarded(file).xShmLock(Inner(file), offset, count, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* file) { Forwarded(file).xShmBarrier(Inner(file)); };
        methods.xShmUnmap = [](sqlite3_file* file, int delete_it) {
            return Forwarded(file).xShmUnmap(Inner(file), delete_it);
        };
    }
    // Version 3 adds memory-mapped access. Pages that the engine reaches this way do not pass
    // through `Read`, and so are not counted.
    if (version >= 3) {
        methods.xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** mapped) {
            return Forwarded(file).xFetch(Inner(file), offset, amount, mapped);
        };
        methods.xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset, void* mapped) {
            return Forwarded(file).xUnfetch(Inner(file), offset, mapped);
        };
    }
    return methods;
}

// Version v stands at index v - 1. Open files point into this table, so it must last as long as
// they do.
const sqlite3_io_methods methods_of_version[] = {Methods_Of_Version(1), Methods_Of_Version(2),
                                                 Methods_Of_Version(3)};

// `Made` stores the default file system there. Its methods must be given it and not the wrapper,
// since they may look up their own data through that argument.
sqlite3_vfs* Default(sqlite3_vfs* own)
{
    return static_cast<sqlite3_vfs*>(own->pAppData);
}

int Open(sqlite3_vfs* own, const char* name, sqlite3_file* file, int flags, int* flags_out)
{
    WatchedFile& watched = Own(file);
    // Null methods tell the engine that the file is not open, so it will not close it if the
    // opening fails.
    watched.base.pMethods = nullptr;
    // The inner file lies directly behind the wrapping one, in the extra room that `Made` asks for
    // in `szOsFile`.
    watched.inner = reinterpret_cast<sqlite3_file*>(&watched + 1);
    // Cleared beforehand, so that after a failure any methods found here were set by the inner
    // opening.
    watched.inner->pMethods = nullptr;
    watched.watch = nullptr;
    sqlite3_vfs* inner = Default(own);
    const int code = inner->xOpen(inner, name, watched.inner, flags, flags_out);
    const sqlite3_io_methods* methods = watched.inner->pMethods;
    if (code != SQLITE_OK) {
        // The engine closes only a file that it was told is open.
        if (methods)
            methods->xClose(watched.inner);
        return code;
    }
    // Set last, once the inner file can take calls. A file of version 2 gets the table at index 1;
    // one of version 4 is held to 3 and gets the table at index 2.
    watched.base.pMethods = &methods_of_version[std::clamp(methods->iVersion, 1, 3) - 1];
    return SQLITE_OK;
}

sqlite3_vfs Made(sqlite3_vfs* inner)
{
    sqlite3_vfs vfs{};
    // No higher than 3, the last version whose methods are filled in below, and no higher than the
    // inner one, which may lack the later methods.
    vfs.iVersion = std::min(inner->iVersion, 3);
    // Room for both files in one block: if the wrapper takes 24 bytes and the inner file 120, the
    // engine sets aside 144.
    vfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + inner->szOsFile;
    vfs.mxPathname = inner->mxPathname;
    vfs.zName = "corvanel_watched_reads";
    vfs.pAppData = inner;
    vfs.xOpen = Open;
    vfs.xDelete = [](sqlite3_vfs* own, const char* name, int sync_folder) {
        return Default(own)->xDelete(Default(own), name, sync_folder);
    };
    vfs.xAccess = [](sqlite3_vfs* own, const char* name, int flags, int* result) {
        return Default(own)->xAccess(Default(own), name, flags, result);
    };
    vfs.xFullPathname = [](sqlite3_vfs* own, const char* name, int size, char* full) {
        return Default(own)->xFullPathname(Default(own), name, size, full);
    };
    // An engine built without loadable extensions may leave these four null. They stay null here
    // too, since the wrappers would otherwise call through a null pointer.
    if (inner->xDlOpen) {
        vfs.xDlOpen = [](sqlite3_vfs* own, const char* name) {
            return Default(own)->xDlOpen(Default(own), name);
        };
        vfs.xDlError = [](sqlite3_vfs* own, int size, char* message) {
            Default(own)->xDlError(Default(own), size, message);
        };
        vfs.xDlSym = [](sqlite3_vfs* own, void* library, const char* symbol) {
            return Default(own)->xDlSym(Default(own), library, symbol);
        };
        vfs.xDlClose = [](sqlite3_vfs* own, void* library) { Default(own)->xDlClose(Default(own), library); };
    }
    vfs.xRandomness = [](sqlite3_vfs* own, int size, char* bytes) {
        return Default(own)->xRandomness(Default(own), size, bytes);
    };
    vfs.xSleep = [](sqlite3_vfs* own, int microseconds) {
        return Default(own)->xSleep(Default(own), microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* own, double* days) {
        return Default(own)->xCurrentTime(Default(own), days);
    };
    vfs.xGetLastError = [](sqlite3_vfs* own, int size, char* message) {
        return Default(own)->xGetLastError(Default(own), size, message);
    };
    if (vfs.iVersion >= 2)
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs* own, sqlite3_int64* milliseconds) {
            return Default(own)->xCurrentTimeInt64(Default(own), milliseconds);
        };
    if (vfs.iVersion >= 3) {
        vfs.xSetSystemCall = [](sqlite3_vfs* own, const char* name, sqlite3_syscall_ptr call) {
            return Default(own)->xSetSystemCall(Default(own), name, call);
        };
        vfs.xGetSystemCall = [](sqlite3_vfs* own, const char* name) {
            return Default(own)->xGetSystemCall(Default(own), name);
        };
        vfs.xNextSystemCall = [](sqlite3_vfs* own, const char* name) {
            return Default(own)->xNextSystemCall(Default(own), name);
        };
    }
    return vfs;
}

} // namespace

const char* Read_Watching_Vfs()
{
    // Static, because the engine keeps the pointer after registration. It is filled once even when
    // several threads call first; if that throws, the next call tries again.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* inner = sqlite3_vfs_find(nullptr);
        if (!inner)
            throw Error(error_number::database, "The database engine has no file system.");
        return Made(inner);
    }();
    // The 0 keeps the default file system the default, so connections that do not name this one
    // are unaffected. The result is kept, so a failed registration is reported at every call and
    // not tried again.
    static const int registered = sqlite3_vfs_register(&vfs, 0);
    if (registered != SQLITE_OK)
        throw Error(error_number::database + registered, "The database engine cannot watch its reads.");
    return vfs.zName;
}

void Watch_Reads(sqlite3* handle, ReadWatch& watch)
{
    // The engine passes the opcode on to the file of the main database, where `File_Control` takes
    // it. A handle opened through another file system normally answers with an error code, since
    // the opcode is unknown there.
    const int code = sqlite3_file_control(handle, "main", watch_reads_opcode, &watch);
    if (code != SQLITE_OK)
        throw Error(error_number::database + code, "The database engine cannot watch its reads.");
}

} // namespace corvanel
