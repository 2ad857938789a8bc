#pragma once

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/work_beside.h"

// Copying, replacing and deleting whole database files, with due care for their connections and for the
// journal that a crash leaves beside a file. A failure throws.
namespace corvanel {

// Puts a copy of `source` at `target`, in one rename and only when the copy is complete, flushed and sound.
// The source is only read. The copy is the same byte for byte unless `adjust` changes it first. `progress`
// counts the megabytes copied and may stop the copy, as `Copy_File` does; the target is then as it was.
void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust = {},
                   const Progress& progress = No_Progress);

// The engine's own check of a database file, which reads every page in use, so that the cipher verifies each,
// and follows the file's structure. On a large year that takes seconds, so it runs beside the one thread. It
// only reads the file, unless a journal beside it must be played first.
class DatabaseCheck {
public:
    // `before_reading`, when given, runs first on the check's thread; `ended` runs there once it has ended.
    DatabaseCheck(const QString& path, const QString& password, std::function<void()> before_reading = {},
                  std::function<void()> ended = {});

    // Whether the check has ended, waiting for it up to `patience`: a small file's check ends long before.
    bool Finished(std::chrono::milliseconds patience) const { return work.Finished(patience); }
    // How much of the file the check has read, from 0 to 1: it reads each page in use once.
    double Share_Read() const;
    // Ends the check soon; it then throws as cancelled.
    void Stop() { work.Stop(); }
    // Once finished: whether the file is sound. Throws what the check threw, such as the file's being missing
    // or unreadable.
    bool Sound() const;

private:
    const qint64 size;
    bool sound = false; // set by the check's thread before it ends
    WorkBeside work;
};

// Puts the database at `source` at `target` in one rename, for a file that was checked as it was made and
// since written only through the program's own connection, which is closed first. `source` must lie on the
// disk of `target`; with a journal beside it, left by a change that was cut off, it is refused. `target` is
// cleared as `Copy_Database` clears it. On a failure both stay as they were.
void Move_Database(const QString& source, const QString& target, const QString& password);

// The same check, while `progress` is called, so that the program keeps painting. False when a page is
// damaged; a file that cannot be opened throws.
bool Is_Database_Sound(const QString& path, const QString& password, const Progress& progress);

// Puts at `target` the database that `build` writes into a new, empty file, in one rename and only when it is
// complete, flushed and sound. `progress` counts the megabytes of the new file checked, and may stop the
// work, as it may stop `Copy_Database`; the target is then as it was.
void Make_Database(const QString& target, const QString& password,
                   const std::function<void(const Database& made)>& build,
                   const Progress& progress = No_Progress);

// Has the system write out, beside the one thread, what it still holds unwritten of the file, such as a copy
// made by hand, so that the next commit's sync need not wait for it. A failure is left for that sync to
// report.
void Write_Out_Beside(const QString& path);

// Does not mind when there is nothing to delete.
void Delete_Database(const QString& path);

// Clears what a write to the database at `path` left when it was cut off. Opening the file has the engine
// play its journal back, or drop it when its change was committed. What the engine itself leaves for good
// is then removed: a journal that it never plays back, and each super-journal of a change to several files
// that no journal needs. A file that cannot be opened keeps what lies beside it.
void Settle_Journals(const QString& path, const QString& password);

} // namespace corvanel
