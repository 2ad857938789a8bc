#include "platform/files.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanel {
namespace {

namespace fs = std::filesystem;

constexpr qint64 copy_chunk = 1 << 20;

fs::path Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

Error File_Error(const QString& action, const QString& path, int reason = errno)
{
    return {reason == ENOENT ? error_number::file_not_found : error_number::file + reason,
            QString("Cannot %1 %2: %3.").arg(action, path, QString::fromLocal8Bit(std::strerror(reason)))};
}

std::optional<FileIdentity> Identify(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return FileIdentity{status.st_dev, status.st_ino};
}

void Flush(const QString& path)
{
    const int descriptor = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw File_Error("write", path);
    const auto close = qScopeGuard([&] { ::close(descriptor); });
    // Some file systems cannot flush a folder.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        throw File_Error("write", path);
}

void Flush_Folder_Of(const QString& path)
{
    Flush(QFileInfo(path).absolutePath());
}

void Open_To_Read(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw File_Error("read", file.fileName(), QFileInfo(file).isDir() ? EISDIR : errno);
}

enum class Into { New_File, Draft };

// Writes what `next_chunk` gives until it gives nothing, into a new file or into an empty draft.
void Write_New(const QString& path, const std::function<QByteArray()>& next_chunk, Into into = Into::New_File)
{
    QFile file(path);
    const auto mode =
        into == Into::Draft ? QIODevice::ExistingOnly | QIODevice::Truncate : QIODevice::NewOnly;
    if (!file.open(QIODevice::WriteOnly | mode | QIODevice::Unbuffered, QFile::ReadOwner | QFile::WriteOwner))
        throw File_Error("create", path);
    auto remove_unfinished = qScopeGuard([&] { file.remove(); });
    for (QByteArray chunk = next_chunk(); !chunk.isEmpty(); chunk = next_chunk())
        if (file.write(chunk) != chunk.size())
            throw File_Error("write", path);
    Flush(path);
    Flush_Folder_Of(path);
    remove_unfinished.dismiss();
}

bool Holds_Open(const fs::path& process, const FileIdentity& file)
{
    // Processes and their descriptors come and go during the walk.
    std::error_code gone;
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
    if (!file || !info.isFile() || !info.isReadable())
        return true;
    const QDir processes("/proc");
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
    if (file.error() != QFile::NoError)
        throw File_Error("read", path);
    return content;
}

void Create_Private_File(const QString& path, const QByteArray& content)
{
    QByteArray unwritten = content;
    Write_New(path, [&] { return std::exchange(unwritten, {}); });
}

namespace {

int Chunks_Of(qint64 size)
{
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
    static QString folder;
    return folder;
}

QString Random_Token()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

// Unflushed: a killed program leaves what it wrote to the system, and a power cut at worst leaves a draft
// without its note.
void Write_Note(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(content) != content.size() || !file.flush()) {
        const int reason = errno;
        file.remove();
        throw File_Error("create", path, reason);
    }
}

// A draft and its note, as long as it lives. A note is made only for a draft that this program has made, so
// that no other file is ever taken for one.
class Draft {
public:
    explicit Draft(const QString& target)
    {
        for (;;) {
            const QString token = Random_Token();
            path = target + '.' + token + ".draft";
            const int descriptor =
                ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       S_IRUSR | S_IWUSR);
            if (descriptor >= 0) {
                ::close(descriptor);
                break;
            }
            if (errno != EEXIST)
                throw File_Error("create", path);
        }
        if (!Drafts_Folder().isEmpty()) {
            note = Drafts_Folder() + '/' + QFileInfo(path).fileName();
            try {
                Make_Folder(Drafts_Folder());
                Write_Note(note, QFile::encodeName(QFileInfo(path).absoluteFilePath()));
            } catch (...) {
                QFile::remove(path);
                throw;
            }
        }
    }
    ~Draft()
    {
        QFile::remove(path);
        if (!note.isEmpty())
            QFile::remove(note);
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    QString path;

private:
    QString note;
};

} // namespace

void Copy_File(const QString& source, const QString& target, const Progress& progress)
{
    Copy(source, target, progress, Into::New_File);
}

int Copy_Steps(const QString& path)
{
    return Chunks_Of(QFileInfo(path).size());
}

void Copy_Into_Draft(const QString& source, const QString& draft, const Progress& progress)
{
    Copy(source, draft, progress, Into::Draft);
}

void Rename(const QString& source, const QString& target)
{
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
    if (!S_ISDIR(status.st_mode) && status.st_nlink > 1)
        throw Error(error_number::invalid_value,
                    "Cannot change the write protection of " + path +
                        ": it has other names as well, and a change would reach the file under each.");
    const mode_t mode = read_only ? status.st_mode & ~S_IWUSR : status.st_mode | S_IWUSR;
    if (::fchmod(descriptor, mode & 07777) != 0)
        throw File_Error("change the write protection of", path);
}

void Make_Folder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return;
    Make_Folder(folder.absolutePath());
    if (::mkdir(Native(path).c_str(), S_IRWXU) != 0)
        throw File_Error("create the folder", path);
    Flush_Folder_Of(path);
}

void Delete_File(const QString& path)
{
    if (::unlink(Native(path).c_str()) == 0)
        Flush_Folder_Of(path);
    else if (errno != ENOENT)
        throw File_Error("delete", path);
}

void Delete_Folder(const QString& path)
{
    std::error_code failure;
    fs::remove_all(Native(path), failure);
    if (failure)
        throw File_Error("delete the folder", path, failure.value());
}

void Replace_File(const QString& target, const std::function<void(const QString& draft)>& build)
{
    const Draft draft(target);
    build(draft.path);
    Flush(draft.path);
    Rename(draft.path, target);
}

void Note_Drafts_In(const QString& folder)
{
    Drafts_Folder() = folder;
}

void Remove_Noted_Drafts()
{
    const QDir notes(Drafts_Folder());
    if (Drafts_Folder().isEmpty() || !notes.exists())
        return;
    for (const QString& name : notes.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString draft = QFile::decodeName(Read_File(notes.filePath(name)));
        // A draft's name is the name of its note. A note of any other name is none of the program's.
        if (QFileInfo(draft).fileName() != name)
            continue;
        Delete_File(draft);
        Delete_File(draft + "-journal");
        Delete_File(notes.filePath(name));
    }
}

} // namespace corvanel
