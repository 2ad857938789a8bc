#include "data/attachment_store.h"

#include "data/procedures.h"
#include "data/schema_upgrade.h"
#include "data/state.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QDir>
#include <QRandomGenerator>

// A database commit and a folder rename cannot be one step. So new files are first staged under a random
// token, and the transaction that writes their rows also records the token in the database. Settling, at the
// next start or before the next change, can then tell whether staged files belong to the stored rows, and
// finishes or undoes the change.
namespace corvanel {
namespace {

// In a staged change that replaces the whole store, until every earlier bill folder has been put aside.
const QString whole_store_mark = "whole";

const QString& Plain_Name(const QString& name)
{
    if (!AttachmentStore::Is_Plain_Name(name))
        throw Error(error_number::invalid_value,
                    "The stored attachment name '" + name + "' is not a plain file name.");
    return name;
}

void Refuse_Link(const QString& path)
{
    if (QFileInfo(path).isSymLink() || Has_Other_Names(path))
        throw Error(error_number::invalid_value,
                    "The attachment store holds a link at " + path +
                        ". Corvanel does not follow links out of its store: put the file itself there.");
}

QStringList Folders_In(const QString& path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// "" when no change was ever committed. Files of older releases kept it in the header until upgraded.
QString Committed_Token(const Database& year)
{
    const bool upgraded = year.Tables().contains(attachment_commit_table, Qt::CaseInsensitive);
    return year
        .Select_Value(upgraded ? "SELECT Token FROM " + attachment_commit_table : "PRAGMA user_version")
        .Text();
}

} // namespace

AttachmentStore::AttachmentStore(const Database& year) : AttachmentStore(year.Path()) {}

AttachmentStore::AttachmentStore(const QString& year_path)
    : year_path(year_path), folder(Attachments_Path + '/' + QFileInfo(year_path).completeBaseName()),
      staging(folder + "/Staged")
{
}

bool AttachmentStore::Is_Plain_Name(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

Database AttachmentStore::Year() const
{
    return Open_Database(year_path);
}

QString AttachmentStore::Locate(qint64 bill_code, const QString& file_name) const
{
    const QString bill = '/' + QString::number(bill_code);
    const QString in_bill = bill + '/' + Plain_Name(file_name);
    for (const QString& path :
         {folder, folder + bill, folder + in_bill, Attachments_Path + bill, Attachments_Path + in_bill})
        Refuse_Link(path);
    const bool only_in_older = !QFile::exists(folder + in_bill) && QFile::exists(Attachments_Path + in_bill);
    return (only_in_older ? Attachments_Path : folder) + in_bill;
}

void AttachmentStore::Replace(const FilesByBill& files, const std::function<void()>& write_rows) const
{
    if (files.empty()) {
        Year().Transaction(write_rows);
        return;
    }
    Change_Rows(files, Scope::Bills, write_rows, [](int) {});
}

void AttachmentStore::Replace_All(const FilesByBill& files, const std::function<void()>& write_rows,
                                  const std::function<void()>& copied_one) const
{
    Change_Rows(files, Scope::All, write_rows, [&](int) { copied_one(); });
}

void AttachmentStore::Replace_All_With_File(const FilesByBill& files,
                                            const std::function<void(const Mark& mark)>& replace_file,
                                            const std::function<void(int files)>& copied) const
{
    Change(files, Scope::All_With_New_File, replace_file, copied);
}

void AttachmentStore::Change_Rows(const FilesByBill& files, Scope scope,
                                  const std::function<void()>& write_rows,
                                  const std::function<void(int files)>& copied) const
{
    Change(
        files, scope,
        [&](const Mark& mark) {
            const Database year = Year();
            year.Transaction([&] {
                write_rows();
                mark(year);
            });
        },
        copied);
}

void AttachmentStore::Change(const FilesByBill& files, Scope scope,
                             const std::function<void(const Mark& mark)>& commit,
                             const std::function<void(int files)>& copied) const
{
    // What an earlier change left staged would be dropped with the staging folder of this one. A new file
    // takes the year's place whatever the old one committed, and settling it would need the old file: what
    // that left stays staged until this change is committed, or, should this one fail, until the next start.
    const bool whole = scope != Scope::Bills;
    if (scope != Scope::All_With_New_File)
        Settle();
    QString token;
    do
        token = QString::number(QRandomGenerator::system()->bounded(1, INT_MAX));
    while (QFileInfo::exists(staging + '/' + token));
    const QString staged = staging + '/' + token;
    try {
        Make_Folder(staged);
        for (const auto& [bill_code, bill_files] : files) {
            if (whole && bill_files.empty())
                continue;
            const QString bill_folder = staged + '/' + QString::number(bill_code);
            Make_Folder(bill_folder);
            for (const File& file : bill_files)
                Copy_File(file.source, bill_folder + '/' + Plain_Name(file.name));
            copied(int(bill_files.size()));
        }
        if (whole)
            Create_Private_File(staged + '/' + whole_store_mark, {});
        commit([&](const Database& database) {
            Add_Attachment_Commit_Table(database);
            database.Execute("DELETE FROM " + attachment_commit_table);
            database.Insert(attachment_commit_table, {{"Token", token.toLongLong()}});
        });
    } catch (...) {
        QDir(staged).removeRecursively();
        QDir().rmdir(staging);
        throw;
    }

    try {
        Settle();
    } catch (const Error&) {
        // The change is stored. The next start, or the next change, tries again and reports what stands in
        // the way.
    }
}

void AttachmentStore::Settle() const
{
    if (!QFileInfo(staging).isDir())
        return;
    const QString token = Committed_Token(Year());
    const QString committed = staging + '/' + (token.isEmpty() ? "0" : token);
    if (QFile::exists(committed + '/' + whole_store_mark)) {
        Put_Aside_All_Bills();
        Delete_File(committed + '/' + whole_store_mark);
    }
    for (const QString& bill : Folders_In(committed)) {
        if (QFileInfo(folder + '/' + bill).isSymLink() || QFile::exists(folder + '/' + bill))
            Rename(folder + '/' + bill, staging + "/replaced-" + bill);
        Rename(committed + '/' + bill, folder + '/' + bill);
    }
    Delete_Folder(staging);
}

std::optional<qint64> AttachmentStore::Bill_Of_Folder(const QString& name)
{
    bool is_code = false;
    const qint64 bill_code = name.toLongLong(&is_code);
    return is_code && QString::number(bill_code) == name ? std::optional(bill_code) : std::nullopt;
}

// What stands beside the bill folders opens from no bill, and is not the store's to delete.
void AttachmentStore::Put_Aside_All_Bills() const
{
    const QDir store(folder);
    for (const QString& entry : store.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (Bill_Of_Folder(entry))
            Rename(store.filePath(entry), staging + "/replaced-" + entry);
}

} // namespace corvanel
