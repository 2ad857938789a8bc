#include "platform/database_files.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>

#include <future>

namespace corvanel {
namespace {

QString Journal_Of(const QString& path)
{
    return path + "-journal";
}

// Counts the megabytes of a copy, and keeps the count on show while the copy is checked.
class CopyProgress {
public:
    explicit CopyProgress(const Progress& progress) : progress(progress) {}

    Progress Copying()
    {
        return [this](int done, int total) {
            last = {done, total};
            return progress(done, total);
        };
    }
    void Meanwhile() { go_on = progress(last.first, last.second) && go_on; }
    // For other work on the copy, which shows the count of the copy.
    Progress Meanwhile_Stopping()
    {
        return [this](int, int) {
            Meanwhile();
            return go_on;
        };
    }
    bool Go_On() const { return go_on; }

private:
    const Progress& progress;
    std::pair<int, int> last;
    bool go_on = true;
};

// The engine's check reads every page in use, and so has the cipher verify each. On a large year that takes
// seconds, so it runs beside the one thread while `meanwhile` works there and the program keeps painting.
void Check_While(
    Connection& connection, const QString& path, CopyProgress& progress,
    const std::function<void()>& meanwhile = [] {})
{
    auto verdict = std::async(std::launch::async, [&] {
        return connection.Run("PRAGMA quick_check(1)", {}).rows.front().At(0).Text();
    });
    // Nothing waits for a check whose answer is no longer wanted.
    auto stop = qScopeGuard([&] { connection.Interrupt(); });
    meanwhile();
    while (verdict.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        progress.Meanwhile();
        if (!progress.Go_On())
            connection.Interrupt();
    }
    stop.dismiss();
    if (!progress.Go_On())
        throw Error(error_number::cancelled, "The copy of " + path + " was cancelled.");
    if (verdict.get() != "ok")
        throw Error(error_number::database_damaged, "The database file " + path + " is damaged.");
}

void Check_Integrity(const QString& path, const QString& password, CopyProgress& progress)
{
    Connection own(path, password, Connection::Mode::Existing);
    Check_While(own, path, progress);
}

// A write that was cut off left its journal beside the source. The copy gets it too, and opening the copy
// takes that write back; so it is the copy that is checked.
void Copy_Then_Check(const QString& source, const QString& draft, const QString& password,
                     CopyProgress& progress)
{
    Copy_File(source, draft, progress.Copying());
    if (QFile::exists(Journal_Of(source)))
        Copy_File(Journal_Of(source), Journal_Of(draft));
    try {
        Check_Integrity(draft, password, progress);
    } catch (const Error& error) {
        throw Error(error.Number(), error.Description().replace(draft, source));
    }
}

// A read transaction holds the source still, and the source is checked while it is copied. The copy, read
// back the same byte for byte, is then as sound as the source.
void Copy_Held_Still(const QString& source, const QString& draft, const QString& password,
                     CopyProgress& progress)
{
    Connection held(source, password, Connection::Mode::Reading);
    held.Run_Script("BEGIN; SELECT count(*) FROM sqlite_master");
    Check_While(held, source, progress, [&] {
        Copy_File(source, draft, progress.Copying());
        if (!Have_Same_Content(source, draft, progress.Meanwhile_Stopping()))
            throw Error(error_number::file + EIO,
                        "The copy of " + source + " does not read back as it was written. Check the disk.");
    });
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

} // namespace

void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust, const Progress& progress)
{
    Replace_File(target, [&](const QString& draft) {
        const auto close_draft = qScopeGuard([&] {
            Database::Close(draft);
            QFile::remove(Journal_Of(draft));
        });
        Delete_File(Journal_Of(draft));
        CopyProgress counted(progress);
        // A source that cannot be read is best reported by the copy.
        const QFileInfo file(source);
        if (file.isFile() && file.isReadable() && !QFile::exists(Journal_Of(source)))
            Copy_Held_Still(source, draft, password, counted);
        else
            Copy_Then_Check(source, draft, password, counted);
        if (adjust) {
            adjust(Database(draft, password));
            Check_Integrity(draft, password, counted);
        }
        Clear_The_Way(target, password);
    });
}

void Delete_Database(const QString& path)
{
    Let_Go_Of(path);
    Delete_File(path);
    QFile::remove(Journal_Of(path));
}

} // namespace corvanel
