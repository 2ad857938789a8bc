#pragma once

#include "platform/progress.h"

#include <QString>

#include <functional>
#include <optional>

// File operations that reach the disk before they return. A failure throws, naming the file and the reason.
namespace corvanel {

struct FileIdentity {
    quint64 device = 0;
    quint64 node = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The same for every path that leads to one file; nothing when there is no file.
std::optional<FileIdentity> Identify_File(const QString& path);

// Whether the file has another name besides `path`, a hard link, through which a change of it would reach
// what lies under that other name.
bool Has_Other_Names(const QString& path);
// Whether `path` is an ordinary file under this one name: not a link of either kind, a folder, a device or a
// pipe, any of which would reach, or wait for, something else than the file's own content.
bool Is_Plain_File(const QString& path);

// Whether another program holds the file open, or it cannot be read at all. A read-only file passes.
bool Is_File_Opened(const QString& path);

// The system's words for an error number, such as `errno`; safe on any thread.
QString System_Reason(int reason);

QByteArray Read_File(const QString& path);
// A new file that only its owner can read. An existing file is never replaced.
void Create_Private_File(const QString& path, const QByteArray& content);
// Copies into a new private file. An existing file is never replaced. Counts megabytes; when `progress` asks
// to stop, the new file is removed and the copy throws with `error_number::cancelled`.
void Copy_File(const QString& source, const QString& target, const Progress& progress = No_Progress);
// Renames a file or folder in one step, replacing a file at `target`.
void Rename(const QString& source, const QString& target);
// Flushes the file at `source` and renames it over `target`, whose permissions it keeps, as `Replace_File`
// puts its draft in place.
void Move_File_Over(const QString& source, const QString& target);
// Refuses a link of either kind, so that only the file at `path` can change.
void Set_Read_Only(const QString& path, bool read_only);
void Make_Folder(const QString& path);
// Neither minds when there is nothing to delete.
void Delete_File(const QString& path);
void Delete_Folder(const QString& path);

// The first `most` bytes of the plain file at `path`, or all of a shorter one. Nothing for a link, which is
// not followed, for a folder or a pipe, which is not waited on, and for a file that cannot be read.
std::optional<QByteArray> Read_Start_Of_Plain_File(const QString& path, qint64 most);

// `build` writes and checks the new file at the path that it is given, beside `target`: an empty file made
// for it under a name of its own, which no other file had. Only when `build` returns is that file flushed and
// renamed over `target`; when it throws, nothing has changed and nothing is left. A failure names `target`,
// never the draft. The new file keeps the permissions of the file that it replaces; a new one is private.
void Replace_File(const QString& target, const std::function<void(const QString& draft)>& build);
// Copies into the draft that `Replace_File` made.
void Copy_Into_Draft(const QString& source, const QString& draft, const Progress& progress = No_Progress);
// Makes the folder `target`, which must not exist yet, as `Replace_File` makes a file: `build` fills an empty
// folder made for it beside `target` under a name of its own, which takes the target's name only when
// `build` returns.
void Make_Whole_Folder(const QString& target, const std::function<void(const QString& draft)>& build);

// From now on each draft is noted in `folder` while it is being written, so that a draft left by a program
// that was killed is known for one, wherever it lies.
void Note_Drafts_In(const QString& folder);
// Removes the drafts so noted and nothing else: only the very file or folder that a note recorded when it was
// made, under a draft's name. A note that names no such draft is moved into the folder "Set aside" beside
// the notes and never read again; a draft that cannot be removed now is tried again next time. Throws
// nothing and waits on nothing. Only while no other instance of the program runs.
void Remove_Noted_Drafts();

} // namespace corvanel
