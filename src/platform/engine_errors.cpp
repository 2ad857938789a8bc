/*
 * Turns a result code of SQLite into the program's own error, choosing the number that callers can
 * test and the words that the user reads.
 */
#include "platform/engine_errors.h"

#include "platform/remedy.h"

#include <sqlite3.h>

namespace corvanel {

Error Engine_Failure(int code, const QString& path, sqlite3* handle)
{
    // SQLITE_CORRUPT is 11 and so gives 3011, `database_damaged`; SQLITE_NOTADB is 26 and gives
    // 3026, `database_unreadable`.
    const int number = error_number::database + code;
    const QString file = "The database file " + path;
    switch (code) {
    case SQLITE_NOTADB:
        return {number, file +
                            " cannot be read: it is damaged, is not a Corvanel database, or was made with "
                            "another database password. " +
                            Remedy_For(path, Fault::Damaged)};
    case SQLITE_CORRUPT:
        return {number, file + " is damaged. " + Remedy_For(path, Fault::Damaged)};
    case SQLITE_FULL:
        return {number, file + " cannot be written: the disk is full."};
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return {number,
                file + " cannot be opened for writing. Check the permissions of the file and its folder."};
    case SQLITE_IOERR:
        return {number, file + " cannot be read or written. Check the disk and its free space."};
    case SQLITE_BUSY:
        return {error_number::database_held_elsewhere, file + " is held by another program."};
    case SQLITE_LOCKED:
        return {error_number::database_in_use, file + " is in use."};
    // Has the same number as a file copy that was cancelled, so callers can treat both alike.
    case SQLITE_INTERRUPT:
        return {error_number::cancelled, "It was cancelled."};
    case SQLITE_AUTH:
        return {number, "It may only read; it was refused, and nothing was changed."};
    default:
        // SQLite keeps this text only until a later call on the connection, so the error must be
        // made before `handle` is used again.
        return {number, QString::fromUtf8(sqlite3_errmsg(handle))};
    }
}

} // namespace corvanel
