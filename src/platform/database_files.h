#pragma once

#include "platform/database.h"
#include "platform/progress.h"

// Copying, replacing and deleting whole database files, with due care for their connections and for the
// journal that a crash leaves beside a file. A failure throws.
namespace corvanel {

// Puts a copy of `source` at `target`, in one rename and only when the copy is complete, flushed and sound.
// The source is only read. The copy is the same byte for byte unless `adjust` changes it first. `progress`
// counts the megabytes copied and may stop the copy, as `Copy_File` does; the target is then as it was.
void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust = {},
                   const Progress& progress = No_Progress);

// The engine's own check of every page in use, run beside the one thread; `progress` is called meanwhile, so
// that the program keeps painting. False when a page is damaged; a file that cannot be opened throws.
bool Is_Database_Sound(const QString& path, const QString& password, const Progress& progress);

// Puts at `target` the database that `build` writes into a new, empty file, in one rename and only when it is
// complete, flushed and sound. `progress` is called while the new file is checked, and may stop the work, as
// it may stop `Copy_Database`; the target is then as it was.
void Make_Database(const QString& target, const QString& password,
                   const std::function<void(const Database& made)>& build,
                   const Progress& progress = No_Progress);

// Has the system write out, beside the one thread, what it still holds unwritten of the file, such as a copy
// made by hand, so that the next commit's sync need not wait for it. A failure is left for that sync to
// report.
void Write_Out_Beside(const QString& path);

// Does not mind when there is nothing to delete.
void Delete_Database(const QString& path);

} // namespace corvanel
