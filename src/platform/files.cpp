/*
 * Reads, copies, replaces and deletes files so that a change is either complete on the disk or not
 * seen under the final name. New content is built in a draft beside its target, flushed and then
 * renamed over it; `Replace_File` and `Make_Whole_Folder` do this with a `Draft`, which cleans up
 * when it ends. While a notes folder is set, each draft also has a note there, which outlives a
 * crash. `Remove_Noted_Drafts` later reads those notes and deletes only drafts that still match
 * them. `Note_Drafts_In` must come before both, since without a folder no notes are written or
 * read.
 */
#include "platform/files.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanel {
namespace {

namespace fs = std::filesystem;

// Copies hold one chunk of this many bytes in memory at a time, and progress is counted in chunks.
constexpr qint64 copy_chunk = 1 << 20;

fs::path Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The default `reason` is read from `errno` at the call, so no other system call may come between
// the failure and this. A missing file gets its own number; EACCES, which is 13, gives 1013.
Error File_Error(const QString& action, const QString& path, int reason = errno)
{
    return {reason == ENOENT ? error_number::file_not_found : error_number::file + reason,
            QString("Cannot %1 %2: %3.").arg(action, path, System_Reason(reason))};
}

// `stat` follows symbolic links, so a link has the identity of the file it leads to, and a link
// that leads nowhere has none.
std::optional<FileIdentity> Identify(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return FileIdentity{status.st_dev, status.st_ino};
}

void Flush(const QString& path)
{
    // On Linux a descriptor opened for reading is enough for `fsync`, and it is the only kind that
    // a folder gives. So this serves files and folders alike.
    const int descriptor = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw File_Error("write", path);
    const auto close = qScopeGuard([&] { ::close(descriptor); });
    // Some file systems cannot flush a folder.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        throw File_Error("write", path);
}

// A new, renamed or deleted name is an entry in its folder, so it survives a power cut for certain
// only once the folder itself is flushed.
void Flush_Folder_Of(const QString& path)
{
    Flush(QFileInfo(path).absolutePath());
}

void Open_To_Read(QFile& file)
{
    // `errno` need not tell why a folder was refused, so that reason is given outright.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw File_Error("read", file.fileName(), QFileInfo(file).isDir() ? EISDIR : errno);
}

enum class Into { New_File, Draft };

// Writes what `next_chunk` gives until it gives nothing, into a new file or into an empty draft.
void Write_New(const QString& path, const std::function<QByteArray()>& next_chunk, Into into = Into::New_File)
{
    QFile file(path);
    // `NewOnly` fails when the path exists, so nothing is overwritten; `ExistingOnly` fails when
    // the draft has not been made first.
    const auto mode =
        into == Into::Draft ? QIODevice::ExistingOnly | QIODevice::Truncate : QIODevice::NewOnly;
    if (!file.open(QIODevice::WriteOnly | mode | QIODevice::Unbuffered, QFile::ReadOwner | QFile::WriteOwner))
        throw File_Error("create", path);
    // Set only after the file was opened, so that a file that was already there, and made
    // `NewOnly` fail, is not deleted. From here on, any exception, including one from
    // `next_chunk`, removes the file.
    auto remove_unfinished = qScopeGuard([&] { file.remove(); });
    for (QByteArray chunk = next_chunk(); !chunk.isEmpty(); chunk = next_chunk())
        if (file.write(chunk) != chunk.size())
            throw File_Error("write", path);
    // The content goes to the disk before the folder's entry, and only when both are there is the
    // file kept.
    Flush(path);
    Flush_Folder_Of(path);
    remove_unfinished.dismiss();
}

bool Holds_Open(const fs::path& process, const FileIdentity& file)
{
    // Processes and their descriptors come and go during the walk.
    std::error_code gone;
    // Each entry in `fd` is a link to an open file, which `Identify` follows. A process that has
    // ended, or whose descriptors may not be listed, counts as not holding the file.
    for (fs::directory_iterator descriptor(process / "fd", gone), end; !gone && descriptor != end;
         descriptor.increment(gone))
        if (Identify(descriptor->path()) == file)
            return true;
    return false;
}

} // namespace

std::optional<FileIdentity> Identify_File(const QString& path)
{
    return Identify(Native(path));
}

bool Has_Other_Names(const QString& path)
{
    struct stat status {};
    // A folder is left out because its link count can exceed one merely through the folders inside
    // it.
    return ::lstat(Native(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && status.st_nlink > 1;
}

bool Is_Plain_File(const QString& path)
{
    struct stat status {};
    return ::lstat(Native(path).c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

bool Is_File_Opened(const QString& path)
{
    const auto file = Identify_File(path);
    const QFileInfo info(path);
    // A file that is missing, unreadable or not a file counts as opened, so that false is given
    // only after a real search.
    if (!file || !info.isFile() || !info.isReadable())
        return true;
    const QDir processes("/proc");
    // The numeric names in /proc are process numbers. This program's own descriptors do not count.
    for (const QString& process : processes.entryList({"[0-9]*"}, QDir::Dirs, QDir::Unsorted))
        if (process.toInt() != ::getpid() && Holds_Open(Native(processes.filePath(process)), *file))
            return true;
    return false;
}

QByteArray Read_File(const QString& path)
{
    QFile file(path);
    Open_To_Read(file);
    QByteArray content = file.readAll();
    // `readAll` returns what it has got so far when reading fails, so only the error state tells a
    // short result from a whole one.
    if (file.error() != QFile::NoError)
        throw File_Error("read", path);
    return content;
}

std::optional<QByteArray> Read_Start_Of_Plain_File(const QString& path, qint64 most)
{
    struct stat status {};
    if (::lstat(Native(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // What lies at the path may change between `lstat` and `open`. So a link is refused,
    // `O_NONBLOCK` keeps a pipe from holding up the open, and `fstat` then checks what was really
    // opened.
    const int descriptor = ::open(Native(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    const auto close = qScopeGuard([&] { ::close(descriptor); });
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    QByteArray content(most, Qt::Uninitialized);
    qint64 size = 0;
    // One `read` may give less than was asked for or be interrupted by a signal, so it is repeated
    // until the file ends or `most` bytes are there.
    while (size < most) {
        const ssize_t read = ::read(descriptor, content.data() + size, most - size);
        if (read > 0)
            size += read;
        else if (read == 0)
            break;
        else if (errno != EINTR)
            return {};
    }
    content.truncate(size);
    return content;
}

void Create_Private_File(const QString& path, const QByteArray& content)
{
    QByteArray unwritten = content;
    // The first call hands over the content and leaves an empty array behind, which ends the
    // writing at the second call. Empty content gives an empty file.
    Write_New(path, [&] { return std::exchange(unwritten, {}); });
}

namespace {

int Chunks_Of(qint64 size)
{
    // Rounds up: 0 bytes give 0 chunks, 1 byte gives 1, and one byte more than a full chunk gives
    // 2.
    return static_cast<int>((size + copy_chunk - 1) / copy_chunk);
}

void Copy(const QString& source, const QString& target, const Progress& progress, Into into)
{
    QFile file(source);
    Open_To_Read(file);
    const int chunks = Chunks_Of(file.size());
    int copied = 0;
    Write_New(
        target,
        [&] {
            // Called before each read but the first. A source of two and a half chunks reports 1,
            // 2 and 3 of 3, the last before the read that finds the end; an empty source reports
            // nothing. Stopping throws through `Write_New`, which removes the target.
            if (copied > 0 && !progress(copied, chunks))
                throw Error(error_number::cancelled, "The copy of " + source + " was cancelled.");
            QByteArray chunk = file.read(copy_chunk);
            if (file.error() != QFile::NoError)
                throw File_Error("read", source);
            copied += chunk.isEmpty() ? 0 : 1;
            return chunk;
        },
        into);
}

QString& Drafts_Folder()
{
    // Empty until `Note_Drafts_In` sets it; drafts made while it is empty have no note.
    static QString folder;
    return folder;
}

QString Random_Token()
{
    // Padded to 16 digits, since `Read_Note` accepts no other length: the number 0xab gives
    // "00000000000000ab".
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

enum class DraftKind { File, Folder };

// A note holds, each ended by a NUL, which no path holds: its mark, the kind of its draft, the draft's node
// on its disk, the draft's folder with no link in it, and the name of the draft's target. The note is named
// as the draft is. No other program writes that, and no other file has that name and that node.
const QByteArray note_mark = "Corvanel draft";
constexpr qint64 longest_note = 8192;
const QString set_aside = "Set aside";

QByteArray Kind_Name(DraftKind kind)
{
    return kind == DraftKind::File ? "file" : "folder";
}

QByteArray Note_Of(DraftKind kind, ino_t node, const QString& draft, const QString& target)
{
    // The draft must exist by now, as its node is part of the note. The NUL after the last field
    // makes `split` in `Read_Note` find six parts, the sixth of them empty.
    QByteArray note;
    for (const QByteArray& field : {note_mark, Kind_Name(kind), QByteArray::number(quint64(node)),
                                    QFile::encodeName(QFileInfo(draft).canonicalPath()),
                                    QFile::encodeName(QFileInfo(target).fileName())})
        note += field + '\0';
    return note;
}

// Flushed before the draft is written, so that even a power cut leaves no draft with content but no note.
// The number of the failure, or 0.
int Write_Note(const QString& path, const QByteArray& content)
{
    // Makes only the last folder of the path; one that exists already is fine.
    if (::mkdir(Native(Drafts_Folder()).c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    const int descriptor =
        ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return errno;
    const bool written = ::write(descriptor, content.constData(), content.size()) == content.size() &&
                         ::fsync(descriptor) == 0;
    // Kept at once, because `close` and `unlink` may change `errno`.
    const int reason = errno;
    ::close(descriptor);
    if (!written) {
        ::unlink(Native(path).c_str());
        return reason;
    }
    // Makes the note's name as lasting as its content. `Flush` throws, while this function answers
    // with a number, so the failure is passed on as EIO.
    try {
        Flush(Drafts_Folder());
    } catch (const Error&) {
        ::unlink(Native(path).c_str());
        return EIO;
    }
    return 0;
}

bool Remove_Draft(const QString& path, DraftKind kind)
{
    if (kind == DraftKind::Folder) {
        std::error_code failure;
        fs::remove_all(Native(path), failure);
        return !failure;
    }
    // A draft that is gone counts as removed: after a successful rename nothing is left under its
    // name.
    return ::unlink(Native(path).c_str()) == 0 || errno == ENOENT;
}

// Made exclusively; its node, or nothing with `errno` set.
std::optional<ino_t> Make_Draft(const QString& path, DraftKind kind)
{
    if (kind == DraftKind::Folder) {
        if (::mkdir(Native(path).c_str(), S_IRWXU) != 0)
            return {};
    } else {
        const int descriptor = ::open(
            Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0)
            return {};
        ::close(descriptor);
    }
    struct stat status {};
    if (::lstat(Native(path).c_str(), &status) != 0) {
        // The constructor of `Draft` reads `errno` to choose between trying again and failing, so
        // the clean-up must not change it.
        const int reason = errno;
        Remove_Draft(path, kind);
        errno = reason;
        return {};
    }
    return status.st_ino;
}

// A draft and its note, as long as it lives. A note is made only for a draft that this program has made, so
// that no other file is ever taken for one. A failure names the target.
class Draft {
public:
    Draft(const QString& target, DraftKind kind) : kind(kind)
    {
        std::optional<ino_t> node;
        // Only a name that is taken leads to another token. The draft lies in its target's folder,
        // so that the later rename stays on one file system.
        do {
            path = target + '.' + Random_Token() + ".draft";
            node = Make_Draft(path, kind);
        } while (!node && errno == EEXIST);
        if (!node)
            throw File_Error("create", target);
        if (Drafts_Folder().isEmpty())
            return;
        note = Drafts_Folder() + '/' + QFileInfo(path).fileName();
        // A destructor does not run for an object whose constructor throws, so the draft is
        // removed here.
        if (const int reason = Write_Note(note, Note_Of(kind, *node, path, target)); reason != 0) {
            Remove_Draft(path, kind);
            note.clear();
            throw File_Error("create", target, reason);
        }
    }
    ~Draft()
    {
        // After a successful rename only the note is left to delete; otherwise the unfinished
        // draft goes too. The draft goes first: a crash in between leaves a note without a draft,
        // which `Clear_Noted` simply deletes.
        Remove_Draft(path, kind);
        if (!note.isEmpty())
            QFile::remove(note);
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    QString path;

private:
    DraftKind kind;
    QString note;
};

// The draft that a note names, when the note is the program's own.
struct NotedDraft {
    DraftKind kind;
    ino_t node;
    QString path;
};

std::optional<NotedDraft> Read_Note(const QString& note)
{
    // Asks for one byte more than a note may have, so that one that is too long is told from one
    // that just fits.
    const std::optional<QByteArray> content = Read_Start_Of_Plain_File(note, longest_note + 1);
    if (!content || content->size() > longest_note)
        return {};
    const QList<QByteArray> fields = content->split('\0');
    if (fields.size() != 6 || fields[0] != note_mark || !fields[5].isEmpty())
        return {};
    const auto kind = fields[1] == Kind_Name(DraftKind::File)     ? std::optional(DraftKind::File)
                      : fields[1] == Kind_Name(DraftKind::Folder) ? std::optional(DraftKind::Folder)
                                                                  : std::nullopt;
    bool is_number = false;
    const quint64 node = fields[2].toULongLong(&is_number);
    const QString folder = QFile::decodeName(fields[3]);
    const QString target = QFile::decodeName(fields[4]);
    // The name of the draft: its target's, a token and ".draft".
    static const QRegularExpression made_for("^\\.[0-9a-f]{16}\\.draft$");
    const QString name = QFileInfo(note).fileName();
    // Takes only the form that `Note_Of` writes: a node such as "007" or a folder such as
    // "/data/../x" is refused. For the target "books.db", the name
    // "books.db.00000000000000ab.draft" leaves ".00000000000000ab.draft" to match. `startsWith`
    // must come before `sliced`, which needs a name at least as long as the target's.
    if (!kind || !is_number || fields[2] != QByteArray::number(node) || !QDir::isAbsolutePath(folder) ||
        QDir::cleanPath(folder) != folder || !name.startsWith(target) ||
        !made_for.match(QStringView(name).sliced(target.size())).hasMatch())
        return {};
    return NotedDraft{*kind, ino_t(node), QDir(folder).filePath(name)};
}

enum class Found { Nothing, Own_Draft, Other };

// Only the very file or folder that was made for the note, and still of that one name.
Found Find_Draft(const NotedDraft& draft)
{
    struct stat status {};
    // Only ENOENT shows that the draft is gone. After another failure, such as a folder that may
    // not be searched, it may still be there, so the note is not simply dropped.
    if (::lstat(Native(draft.path).c_str(), &status) != 0)
        return errno == ENOENT ? Found::Nothing : Found::Other;
    const bool of_its_kind = draft.kind == DraftKind::File ? S_ISREG(status.st_mode) && status.st_nlink == 1
                                                           : S_ISDIR(status.st_mode);
    return of_its_kind && status.st_ino == draft.node && status.st_uid == ::geteuid() ? Found::Own_Draft
                                                                                      : Found::Other;
}

// A database's draft may have its journal beside it.
bool Remove_With_Journal(const NotedDraft& draft)
{
    const QString journal = draft.path + "-journal";
    struct stat status {};
    // The journal goes first. Were the draft deleted and the journal not, the next start would
    // find no draft, delete the note and leave the journal for good.
    if (draft.kind == DraftKind::File && ::lstat(Native(journal).c_str(), &status) == 0 &&
        S_ISREG(status.st_mode) && ::unlink(Native(journal).c_str()) != 0)
        return false;
    return Remove_Draft(draft.path, draft.kind);
}

bool Exists(const QString& path)
{
    struct stat status {};
    // `lstat` also finds a link that leads nowhere, which `stat` would report as missing.
    return ::lstat(Native(path).c_str(), &status) == 0;
}

// Out of the way of later starts, and kept for whoever wants to know where it came from.
void Set_Aside(const QString& note)
{
    const QString folder = Drafts_Folder() + '/' + set_aside;
    if (::mkdir(Native(folder).c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return;
    const QString name = folder + '/' + QFileInfo(note).fileName();
    QString place = name;
    // `rename` replaces what has the new name, so a free one is sought: the plain name, then with
    // ".2", ".3" and so on.
    for (int number = 2; Exists(place); ++number)
        place = name + '.' + QString::number(number);
    ::rename(Native(note).c_str(), Native(place).c_str());
}

void Clear_Noted(const QString& note)
{
    const std::optional<NotedDraft> draft = Read_Note(note);
    const Found found = draft ? Find_Draft(*draft) : Found::Other;
    // A note that cannot be read or does not match what lies at its path is moved away, and that
    // file is left alone. When removing an own draft fails, the note stays where it is, so that
    // the next start tries again.
    if (found == Found::Other)
        Set_Aside(note);
    else if (found == Found::Nothing || Remove_With_Journal(*draft))
        ::unlink(Native(note).c_str());
}

} // namespace

QString System_Reason(int reason)
{
    std::array<char, 256> buffer{};
    // The GNU form, which returns either the buffer or a text of its own.
    return QString::fromLocal8Bit(strerror_r(reason, buffer.data(), buffer.size()));
}

void Copy_File(const QString& source, const QString& target, const Progress& progress)
{
    Copy(source, target, progress, Into::New_File);
}

void Copy_Into_Draft(const QString& source, const QString& draft, const Progress& progress)
{
    Copy(source, draft, progress, Into::Draft);
}

void Rename(const QString& source, const QString& target)
{
    // Replaces an existing target in one step, but only within one file system. When the flush
    // after it throws, the target has already been replaced.
    if (::rename(Native(source).c_str(), Native(target).c_str()) != 0)
        throw File_Error("replace", target);
    Flush_Folder_Of(target);
}

void Set_Read_Only(const QString& path, bool read_only)
{
    // Through a descriptor that refuses a symbolic link, and is then seen to have no other name.
    const int descriptor = ::open(Native(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw errno == ELOOP
            ? Error(error_number::invalid_value, "Cannot change the write protection of " + path +
                                                     ": it is a link, and links are not followed.")
            : File_Error("change the write protection of", path);
    const auto close = qScopeGuard([&] { ::close(descriptor); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw File_Error("change the write protection of", path);
    // Folders are let through, as their link count says nothing about other names.
    if (!S_ISDIR(status.st_mode) && status.st_nlink > 1)
        throw Error(error_number::invalid_value,
                    "Cannot change the write protection of " + path +
                        ": it has other names as well, and a change would reach the file under each.");
    // Changes the owner's write bit alone: 0644 becomes 0444 and back, and 0664 becomes 0464. The
    // mask below drops the file type, which `st_mode` also holds.
    const mode_t mode = read_only ? status.st_mode & ~S_IWUSR : status.st_mode | S_IWUSR;
    if (::fchmod(descriptor, mode & 07777) != 0)
        throw File_Error("change the write protection of", path);
}

void Make_Folder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return;
    // Parents are made first, until one exists; each new folder is flushed into its parent before
    // the next is made in it.
    Make_Folder(folder.absolutePath());
    if (::mkdir(Native(path).c_str(), S_IRWXU) != 0)
        throw File_Error("create the folder", path);
    Flush_Folder_Of(path);
}

void Delete_File(const QString& path)
{
    // A missing file is no failure. The flush keeps a power cut from bringing the deleted name
    // back.
    if (::unlink(Native(path).c_str()) == 0)
        Flush_Folder_Of(path);
    else if (errno != ENOENT)
        throw File_Error("delete", path);
}

void Delete_Folder(const QString& path)
{
    std::error_code failure;
    fs::remove_all(Native(path), failure);
    // `remove_all` counts a missing folder as success and reports through `failure`, so its value
    // is passed on in place of `errno`.
    if (failure)
        throw File_Error("delete the folder", path, failure.value());
}

namespace {

// A file saved over keeps who may read and write it.
void Keep_Permissions(const QString& target, const QString& draft)
{
    // Without an existing target the draft keeps the permissions it was made with. Only the read,
    // write and execute bits are carried over.
    struct stat status {};
    if (::stat(Native(target).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::chmod(Native(draft).c_str(), status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0)
        throw File_Error("write", draft);
}

// The draft is the program's own affair: a failure names the file that it was to become.
void Naming_Target(const QString& draft, const QString& target, const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& error) {
        // Keeps the number and changes only the path in the text. Exceptions other than `Error`
        // pass through unchanged.
        throw Error(error.Number(), error.Description().replace(draft, target));
    }
}

} // namespace

void Replace_File(const QString& target, const std::function<void(const QString& draft)>& build)
{
    // Lives until after the rename, so that its destructor deletes the draft when `build` or the
    // move throws; the note goes either way.
    const Draft draft(target, DraftKind::File);
    Naming_Target(draft.path, target, [&] {
        build(draft.path);
        Move_File_Over(draft.path, target);
    });
}

void Move_File_Over(const QString& source, const QString& target)
{
    // Permissions and content must be in place before the rename, because from then on others find
    // the file under the target's name.
    Keep_Permissions(target, source);
    Flush(source);
    Rename(source, target);
}

void Make_Whole_Folder(const QString& target, const std::function<void(const QString& draft)>& build)
{
    const Draft draft(target, DraftKind::Folder);
    Naming_Target(draft.path, target, [&] {
        build(draft.path);
        // Flushes the folder's own entries, not the content of the files in it, which whoever
        // writes them must flush. The rename then succeeds only when `target` is missing or an
        // empty folder.
        Flush(draft.path);
        Rename(draft.path, target);
    });
}

void Note_Drafts_In(const QString& folder)
{
    Drafts_Folder() = folder;
}

// Must not run while a `Draft` is in use: its note matches, so the draft would be deleted under
// its owner.
void Remove_Noted_Drafts()
{
    if (Drafts_Folder().isEmpty())
        return;
    const QDir notes(Drafts_Folder());
    // The names are listed before the loop starts, so moving or deleting notes does not disturb
    // the walk. Hidden entries are included because a target's name, and so its note's, may begin
    // with a dot.
    for (const QString& name :
         notes.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name != set_aside)
            Clear_Noted(notes.filePath(name));
}

} // namespace corvanel
