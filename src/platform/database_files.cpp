#include "platform/database_files.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/page_seals.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>

#include <atomic>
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

    // `copied` learns how many megabytes are written.
    Progress Copying(const std::function<void(int)>& copied = [](int) {})
    {
        return [this, copied](int done, int total) {
            copied(done);
            last = {done, total};
            return progress(done, total);
        };
    }
    void Meanwhile() { go_on = progress(last.first, last.second) && go_on; }
    bool Go_On() const { return go_on; }

private:
    const Progress& progress;
    std::pair<int, int> last;
    bool go_on = true;
};

// A check runs beside the one thread while `meanwhile` works there, so that the program keeps painting.
// `stop` asks it to end soon; nothing waits for a check whose answer is no longer wanted.
struct Check {
    std::function<bool()> sound;
    std::function<void()> stop;
};

void Check_While(
    const Check& check, const QString& path, CopyProgress& progress,
    const std::function<void()>& meanwhile = [] {})
{
    auto verdict = std::async(std::launch::async, check.sound);
    auto stop = qScopeGuard(check.stop);
    meanwhile();
    while (verdict.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        progress.Meanwhile();
        if (!progress.Go_On())
            check.stop();
    }
    stop.dismiss();
    if (!progress.Go_On())
        throw Error(error_number::cancelled, "The copy of " + path + " was cancelled.");
    if (!verdict.get())
        throw Error(error_number::database_damaged, "The database file " + path + " is damaged.");
}

// The engine's check reads every page in use, so that the cipher verifies each, and follows its structure.
// On a large year that takes seconds.
Check Engine_Check(Connection& connection)
{
    return {[&] { return connection.Run("PRAGMA quick_check(1)", {}).rows.front().At(0).Text() == "ok"; },
            [&] { connection.Interrupt(); }};
}

void Check_Integrity(const QString& path, const QString& password, CopyProgress& progress)
{
    Connection own(path, password, Connection::Mode::Existing);
    Check_While(Engine_Check(own), path, progress);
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

// A read transaction holds the source still while it is copied, and the engine's reading of its schema proves
// its size. Behind the copy, the seals of the copy's pages are checked as they read back: each page is then
// the source's own, sound, in its place.
void Copy_Held_Still(const QString& source, const QString& draft, const QString& password,
                     CopyProgress& progress)
{
    Connection held(source, password, Connection::Mode::Reading);
    held.Run_Script("BEGIN; SELECT count(*) FROM sqlite_master");
    const qint64 size = QFileInfo(source).size();
    std::atomic<qint64> written = 0;
    std::atomic<bool> stopped = false;
    const Check seals{
        [&] { return Check_Page_Seals(draft, password, size, written, stopped) != Seals::Broken; },
        [&] { stopped = true; }};
    try {
        Check_While(seals, source, progress, [&] {
            Copy_File(source, draft,
                      progress.Copying([&](int megabytes) { written = qint64(megabytes) << 20; }));
            written = size;
        });
    } catch (const Error& error) {
        // Only the source tells whether the damage is its own or the disk's. All of it is there to read.
        const std::atomic<qint64> whole = size;
        if (error.Number() == error_number::database_damaged &&
            Check_Page_Seals(source, password, size, whole, stopped) == Seals::Whole)
            throw Error(error_number::file + EIO,
                        "The copy of " + source + " does not read back as it was written. Check the disk.");
        throw;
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

bool Is_Database_Sound(const QString& path, const QString& password, const Progress& progress)
{
    Connection own(path, password, Connection::Mode::Reading);
    CopyProgress counted(progress);
    try {
        Check_While(Engine_Check(own), path, counted);
        return true;
    } catch (const Error& error) {
        if (error.Number() == error_number::database_damaged)
            return false;
        throw;
    }
}

void Delete_Database(const QString& path)
{
    Let_Go_Of(path);
    Delete_File(path);
    QFile::remove(Journal_Of(path));
}

} // namespace corvanel
