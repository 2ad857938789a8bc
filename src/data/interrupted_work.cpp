#include "data/interrupted_work.h"

#include "data/attachment_store.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/database_files.h"
#include "platform/files.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace corvanel {
namespace {

// The staging copies of the manual backup and of the restore, and the drafts of an older release, which were
// named after their targets alone.
const QString staging_copies = "Temp\\.MDB|Restoring\\.MDB";
const QString program_databases = "General\\.mdb|Corvanel\\d+\\.MDB";

const QRegularExpression leftover("^(?:" + staging_copies + "|(?:" + program_databases + '|' +
                                  staging_copies + ")\\.draft)(?:-journal)?$");
const QRegularExpression beside_database("^(" + program_databases + ")(?:-journal|-mj[0-9A-F]{9})$");
const QRegularExpression year_store("^Corvanel\\d+$");

// What cannot be cleared now stays as it was and is tried again at the next start: a box at every start
// would tell the clerk of nothing to be done.
void Alone(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
    }
}

void Remove_Leftover_Files(const QDir& data)
{
    for (const QString& name : data.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (leftover.match(name).hasMatch())
            Alone([&] {
                Database::Close(data.filePath(name));
                Delete_File(data.filePath(name));
            });
}

// A year-end or another change that was cut off left its journal beside the file, and a year-end, which
// writes the next year with the working year attached, a super-journal too.
void Settle_Database_Journals(const QDir& data)
{
    QSet<QString> databases;
    for (const QString& name : data.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (const auto found = beside_database.match(name); found.hasMatch())
            databases.insert(found.captured(1));
    for (const QString& database : std::as_const(databases))
        Alone([&] { Settle_Journals(data.filePath(database), Database_Password); });
}

// A store whose year file is gone cannot tell its committed files apart.
void Settle_Attachment_Stores(const QDir& data)
{
    const QDir attachments(Attachments_Path);
    for (const QString& name : attachments.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (year_store.match(name).hasMatch() && QFileInfo(attachments.filePath(name + "/Staged")).isDir() &&
            QFileInfo(data.filePath(name + ".MDB")).isFile())
            Alone([&] { AttachmentStore(Open_Database(data.filePath(name + ".MDB"))).Settle(); });
}

} // namespace

void Clear_Interrupted_Work()
{
    const QDir data(In_Application_Folder("Data"));
    Remove_Noted_Drafts();
    Remove_Leftover_Files(data);
    Settle_Database_Journals(data);
    Settle_Attachment_Stores(data);
}

} // namespace corvanel
