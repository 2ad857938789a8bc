#include "upkeep/restored_attachments.h"

#include "data/attachment_seal.h"
#include "data/state.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QSet>

namespace corvanel {
namespace {

// Where a row's file may lie, each laid out as the store, one folder a bill.
enum class Place { Beside_Backup, Store, Older_Folder };

struct Found {
    Place place;
    QString path;
    QString seal;
};

// When the file came to hold what it holds: made, or last written, whichever was later. A copy that keeps
// its source's time of writing is still made when it is made.
QDateTime Written(const QString& path)
{
    const QFileInfo file(path);
    const QDateTime made = file.birthTime();
    return made.isValid() && made > file.lastModified() ? made : file.lastModified();
}

class RowFiles {
public:
    RowFiles(const AttachmentStore& store, const std::optional<QString>& beside, QDateTime backup_made)
        : store(store), beside(beside), backup_made(std::move(backup_made))
    {
    }

    // The row's own file, where it is found first.
    std::optional<Found> Own_File(qint64 bill_code, const QString& name, const Value& seal) const
    {
        if (!AttachmentStore::Is_Plain_Name(name))
            return {};
        for (const Place place : {Place::Beside_Backup, Place::Store, Place::Older_Folder}) {
            const std::optional<QString> path = Plain_File(place, bill_code, name);
            if (!path)
                continue;
            try {
                const QString found = Seal_Of(*path);
                const bool own = seal.Is_Null()
                                     ? place == Place::Beside_Backup || Written(*path) <= backup_made
                                     : found == seal.Text();
                if (own)
                    return Found{place, *path, found};
            } catch (const Error&) {
                // A file that cannot be read is not taken.
            }
        }
        return {};
    }

private:
    QString Folder(Place place) const
    {
        switch (place) {
        case Place::Beside_Backup:
            return beside.value_or(QString());
        case Place::Store:
            return store.Folder();
        case Place::Older_Folder:
            break;
        }
        return Attachments_Path;
    }

    // The file of that name there, when it is a plain file reached through no link, and the year will find it
    // there: a store that stays as it is finds a file in the older folder only when it holds none of that
    // name itself.
    std::optional<QString> Plain_File(Place place, qint64 bill_code, const QString& name) const
    {
        if (place == Place::Beside_Backup && !beside)
            return {};
        const QString in_bill = '/' + QString::number(bill_code) + '/' + name;
        if (place == Place::Older_Folder && !beside) {
            const QFileInfo own(store.Folder() + in_bill);
            if (own.exists() || own.isSymLink())
                return {};
        }
        const QString folder = Folder(place);
        const QString bill_folder = folder + '/' + QString::number(bill_code);
        if (QFileInfo(folder).isSymLink() || QFileInfo(bill_folder).isSymLink() ||
            !Is_Plain_File(folder + in_bill))
            return {};
        return folder + in_bill;
    }

    const AttachmentStore& store;
    const std::optional<QString>& beside;
    QDateTime backup_made;
};

QString Described(const Row& row, int number)
{
    const Value& bill_no = row["BillNo"];
    QString text = bill_no.Is_Null() ? "Bill code " + row["ParentCode"].Text() : "Bill No. " + bill_no.Text();
    text += ", row " + QString::number(number);
    if (const QString label = row["RefName"].Text(); !label.isEmpty())
        text += ": " + label;
    return text;
}

} // namespace

RestoredAttachments Match_Restored_Attachments(const Database& restored, const AttachmentStore& store,
                                               const std::optional<QString>& beside,
                                               const QDateTime& backup_made, const Progress& progress)
{
    const Rows rows = restored.Select(
        "SELECT A.rowid AS Id, A.ParentCode, A.FileName, A.RefName, A." + attachment_seal_column +
        " AS Seal, (SELECT B.BillNo FROM Bill B WHERE B.Code = A.ParentCode LIMIT 1) AS BillNo"
        " FROM Bill_Attachments A ORDER BY A.ParentCode, A.rowid");
    const RowFiles row_files(store, beside, backup_made);
    RestoredAttachments restore;
    std::map<qint64, QSet<QString>> taken;
    std::vector<std::pair<QString, qint64>> seals;
    const int total = int(rows.size());
    progress(0, total);
    std::optional<qint64> bill;
    int number = 0;
    for (int done = 0; done < total; ++done) {
        const Row& row = rows[done];
        const qint64 bill_code = row["ParentCode"].Whole();
        number = bill == bill_code ? number + 1 : 1;
        bill = bill_code;
        const QString name = row["FileName"].Text();
        const Value& seal = row["Seal"];
        const std::optional<Found> found = row_files.Own_File(bill_code, name, seal);
        if (seal.Is_Null())
            seals.emplace_back(found ? found->seal : unproven_seal, row["Id"].Whole());
        if (!found)
            restore.lost << Described(row, number);
        // The older folder is never changed, and is still found.
        else if (beside && found->place != Place::Older_Folder && !taken[bill_code].contains(name)) {
            restore.files[bill_code].push_back({found->path, name});
            taken[bill_code].insert(name);
        }
        progress(done + 1, total);
    }
    if (!seals.empty())
        restored.Transaction([&] {
            for (const auto& [seal, row] : seals)
                restored.Execute("UPDATE Bill_Attachments SET " + attachment_seal_column +
                                     " = ? WHERE rowid = ?",
                                 {seal, row});
        });
    return restore;
}

} // namespace corvanel
