#include "platform/database_files.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThreadPool>

#include <cerrno>

#include <algorithm>
#include <chrono>

namespace corvanel {
namespace {

QString Journal_Of(const QString& path)
{
    return path + "-journal";
}

// Counts the megabytes of a copy and of its check: a megabyte is done once it is copied and checked, so the
// copy brings the count half-way and the check, which takes the longer, the rest. A check without a copy only
// shows that it goes on, unless it is told the size of the file, whose megabytes it then counts as it reads
// them.
class CopyProgress {
public:
    explicit CopyProgress(const Progress& progress) : progress(progress) {}
    CopyProgress(const Progress& progress, qint64 checked_bytes)
        : progress(progress),
          checked_alone(static_cast<int>(std::max<qint64>(1, (checked_bytes + megabyte - 1) / megabyte)))
    {
    }

    Progress Copying()
    {
        return [this](int done, int total) {
            copied = {done, total};
            return Tell();
        };
    }
    // `share` is how much of the file the check has read, from 0 to 1.
    void Checking(double share)
    {
        checked = share;
        go_on = Tell() && go_on;
    }
    bool Go_On() const { return go_on; }

private:
    bool Tell() const
    {
        if (checked_alone > 0)
            return progress(static_cast<int>(checked * checked_alone), checked_alone);
        const auto [done, total] = copied;
        return progress(static_cast<int>((done + checked * total) / 2), total);
    }

    static constexpr qint64 megabyte = 1 << 20;
    const Progress& progress;
    const int checked_alone = 0;
    std::pair<int, int> copied;
    double checked = 0;
    bool go_on = true;
};

// Throws unless the file at `path` is sound; its errors name `named` instead.
void Check_Integrity(const QString& path, const QString& named, const QString& password,
                     CopyProgress& progress)
{
    const auto damaged = [&] {
        return Error(error_number::database_damaged, "The database file " + named + " is damaged.");
    };
    try {
        DatabaseCheck check(path, password);
        while (!check.Finished(std::chrono::milliseconds(10))) {
            progress.Checking(check.Share_Read());
            if (!progress.Go_On())
                check.Stop();
        }
        if (!progress.Go_On())
            throw Error(error_number::cancelled, "The copy of " + named + " was cancelled.");
        if (!check.Sound())
            throw damaged();
        progress.Checking(1);
    } catch (const Error& error) {
        if (error.Number() == error_number::database_damaged)
            throw damaged();
        throw Error(error.Number(), error.Description().replace(path, named));
    }
}

// A read transaction holds the source still while it is copied. A write that was cut off left its journal
// beside the source: the copy gets it too, and opening the copy takes that write back.
void Copy_Held_Still(const QString& source, const QString& draft, const QString& password,
                     CopyProgress& progress)
{
    // A source that cannot be read is best reported by the copy.
    const QFileInfo file(source);
    if (file.isFile() && file.isReadable() && !QFile::exists(Journal_Of(source))) {
        Connection held(source, password, Connection::Mode::Reading);
        held.Run_Script("BEGIN; SELECT count(*) FROM sqlite_master");
        Copy_Into_Draft(source, draft, progress.Copying());
        return;
    }
    Copy_Into_Draft(source, draft, progress.Copying());
    if (QFile::exists(Journal_Of(source)))
        Copy_File(Journal_Of(source), Journal_Of(draft));
}

// A copy that fails the check is the source's damage, or the disk's when the source passes it.
void Check_Copy(const QString& source, const QString& draft, const QString& password, CopyProgress& progress)
{
    try {
        Check_Integrity(draft, source, password, progress);
    } catch (const Error& error) {
        const bool unsound = error.Number() == error_number::database_damaged ||
                             error.Number() == error_number::database_unreadable;
        if (!unsound || QFile::exists(Journal_Of(source)))
            throw;
        Check_Integrity(source, source, password, progress);
        throw Error(error_number::file + EIO,
                    "The copy of " + source + " does not read back as it was written. Check the disk.");
    }
}

void Let_Go_Of(const QString& path)
{
    Database::Close(path);
    if (QFile::exists(path) && Is_File_Opened(path))
        throw Error(error_number::file_held_open,
                    "The file " + path + " is held open by another program, or cannot be read.");
}

// A journal must never be played into another file than its own. Opening the old file plays it there first,
// so that the old file is whole should it have to stay.
void Clear_The_Way(const QString& target, const QString& password)
{
    Database::Close(target);
    try {
        Database(target, password).Transaction([] {});
    } catch (const Error& error) {
        // A file that is missing or beyond repair is no obstacle.
        if (error.Number() == error_number::database_held_elsewhere)
            throw;
    }
    Let_Go_Of(target);
    Delete_File(Journal_Of(target));
}

// A draft starts without a journal, and its connection and journal go before it is renamed or removed.
auto Closed_When_Done(const QString& draft)
{
    Delete_File(Journal_Of(draft));
    return qScopeGuard([draft] {
        Database::Close(draft);
        QFile::remove(Journal_Of(draft));
    });
}

} // namespace

DatabaseCheck::DatabaseCheck(const QString& path, const QString& password,
                             std::function<void()> before_reading, std::function<void()> ended)
    : size(QFileInfo(path).size()),
      work(
          path, password,
          QFile::exists(Journal_Of(path)) ? Connection::Mode::Existing : Connection::Mode::Reading,
          [this, before_reading = std::move(before_reading)](Connection& connection) {
              if (before_reading)
                  before_reading();
              sound = connection.Run("PRAGMA quick_check(1)", {}).rows.front().At(0).Text() == "ok";
          },
          std::move(ended))
{
}

double DatabaseCheck::Share_Read() const
{
    return size > 0 ? std::min(1.0, static_cast<double>(work.Bytes_Read()) / static_cast<double>(size)) : 0;
}

bool DatabaseCheck::Sound() const
{
    work.Result();
    return sound;
}

void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust, const Progress& progress)
{
    Replace_File(target, [&](const QString& draft) {
        const auto close_draft = Closed_When_Done(draft);
        CopyProgress counted(progress);
        Copy_Held_Still(source, draft, password, counted);
        if (adjust) {
            adjust(Database(draft, password));
            Database::Close(draft);
        }
        Check_Copy(source, draft, password, counted);
        Clear_The_Way(target, password);
    });
}

void Move_Database(const QString& source, const QString& target, const QString& password)
{
    Database::Close(source);
    // The change that the journal would take back is in the file, and nothing tells how much of it.
    if (QFile::exists(Journal_Of(source)))
        throw Error(error_number::file + EIO, "A change to " + source +
                                                  " was cut off, so it did not take the place of " + target +
                                                  ".");
    Clear_The_Way(target, password);
    Move_File_Over(source, target);
}

bool Is_Database_Sound(const QString& path, const QString& password, const Progress& progress)
{
    CopyProgress counted(progress);
    try {
        Check_Integrity(path, path, password, counted);
        return true;
    } catch (const Error& error) {
        if (error.Number() == error_number::database_damaged)
            return false;
        throw;
    }
}

void Make_Database(const QString& target, const QString& password,
                   const std::function<void(const Database& made)>& build, const Progress& progress)
{
    Replace_File(target, [&](const QString& draft) {
        const auto close_draft = Closed_When_Done(draft);
        build(Database::Create(draft, password));
        Database::Close(draft);
        CopyProgress counted(progress, QFileInfo(draft).size());
        Check_Integrity(draft, target, password, counted);
        Clear_The_Way(target, password);
    });
}

void Write_Out_Beside(const QString& path)
{
    // The pool waits for its work before the program ends.
    QThreadPool::globalInstance()->start([path] { Connection::Write_Out(path); });
}

void Delete_Database(const QString& path)
{
    Let_Go_Of(path);
    Delete_File(path);
    QFile::remove(Journal_Of(path));
}

namespace {

// Until a journal is first flushed its header is zeros, and the engine has not yet written to the database
// file: the engine plays back only a journal whose first byte is not zero.
bool Is_Never_Played(const QString& journal)
{
    const std::optional<QByteArray> start = Read_Start_Of_Plain_File(journal, 1);
    return start && (start->isEmpty() || start->front() == 0);
}

bool Exists(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// A change to several files lists their journals in a super-journal, and is committed when that is deleted.
// A journal names it only once the change is being committed: a kill before then, or one between the steps
// of taking it away, leaves it with no journal that needs it. One that cannot be read is kept.
bool Is_Needed(const QString& super_journal, const QString& own_journal)
{
    constexpr qint64 longest = 1 << 16;
    const std::optional<QByteArray> names = Read_Start_Of_Plain_File(super_journal, longest + 1);
    if (!names || names->size() > longest)
        return true;
    QStringList journals = {own_journal};
    for (const QByteArray& name : names->split('\0'))
        if (!name.isEmpty())
            journals << QFile::decodeName(name);
    return std::ranges::any_of(
        journals, [](const QString& journal) { return Exists(journal) && !Is_Never_Played(journal); });
}

} // namespace

void Settle_Journals(const QString& path, const QString& password)
{
    const QString journal = Journal_Of(path);
    if (Exists(journal) && QFileInfo(path).isFile()) {
        const Database opened(path, password);
        Database::Close(path);
        if (Is_Never_Played(journal))
            Delete_File(journal);
    }
    const QFileInfo database(path);
    const QRegularExpression super_journal('^' + QRegularExpression::escape(database.fileName()) +
                                           "-mj[0-9A-F]{9}$");
    const QDir folder = database.absoluteDir();
    for (const QString& name : folder.entryList({database.fileName() + "-mj*"}, QDir::Files | QDir::System))
        if (super_journal.match(name).hasMatch() && !Is_Needed(folder.filePath(name), journal))
            Delete_File(folder.filePath(name));
}

} // namespace corvanel
