#include "platform/database_files.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThreadPool>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <exception>
#include <semaphore>
#include <thread>

namespace corvanel {
namespace {

QString Journal_Of(const QString& path)
{
    return path + "-journal";
}

// Counts the megabytes of a copy and of its check: a megabyte is done once it is copied and checked, so the
// copy brings the count half-way and the check, which takes the longer, the rest. A check without a copy only
// shows that it goes on.
class CopyProgress {
public:
    explicit CopyProgress(const Progress& progress) : progress(progress) {}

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
        const auto [done, total] = copied;
        return progress(static_cast<int>((done + checked * total) / 2), total);
    }

    const Progress& progress;
    std::pair<int, int> copied;
    double checked = 0;
    bool go_on = true;
};

// The engine's own check of a database file, which reads every page in use, so that the cipher verifies each,
// and follows the file's structure. On a large year that takes seconds, so it runs on a thread of its own
// while the one thread keeps painting. However it is left, it stops the check and waits for its thread, which
// reads through the connection that it owns.
class CheckOnThread {
public:
    // Only reads the file, unless a journal beside it must be played first.
    CheckOnThread(const QString& path, const QString& password)
        : size(QFileInfo(path).size()),
          connection(path, password,
                     QFile::exists(Journal_Of(path)) ? Connection::Mode::Existing
                                                     : Connection::Mode::Reading),
          thread([this] { Run(); })
    {
    }
    ~CheckOnThread()
    {
        connection.Interrupt();
        thread.join();
    }
    CheckOnThread(const CheckOnThread&) = delete;
    CheckOnThread& operator=(const CheckOnThread&) = delete;

    // Whether the check has ended, waiting for it up to `patience`: a small file's check ends long before.
    bool Finished(std::chrono::milliseconds patience)
    {
        finished = finished || ended.try_acquire_for(patience);
        return finished;
    }
    // How much of the file the check has read, from 0 to 1: it reads each page in use once.
    double Share_Read() const
    {
        return size > 0
                   ? std::min(1.0, static_cast<double>(connection.Bytes_Read()) / static_cast<double>(size))
                   : 0;
    }
    // Ends the check soon; it then throws.
    void Stop() { connection.Interrupt(); }
    // Once finished: whether the file is sound. Throws what the check threw.
    bool Sound() const
    {
        if (failure)
            std::rethrow_exception(failure);
        return sound;
    }

private:
    void Run()
    {
        try {
            sound = connection.Run("PRAGMA quick_check(1)", {}).rows.front().At(0).Text() == "ok";
        } catch (...) {
            failure = std::current_exception();
        }
        ended.release();
    }

    const qint64 size;
    Connection connection;
    bool sound = false;
    std::exception_ptr failure;
    std::binary_semaphore ended{0};
    bool finished = false;
    // Last, so that it starts once the rest is made.
    std::thread thread;
};

// Throws unless the file at `path` is sound; its errors name `named` instead.
void Check_Integrity(const QString& path, const QString& named, const QString& password,
                     CopyProgress& progress)
{
    const auto damaged = [&] {
        return Error(error_number::database_damaged, "The database file " + named + " is damaged.");
    };
    try {
        CheckOnThread check(path, password);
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
        CopyProgress counted(progress);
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

} // namespace corvanel
