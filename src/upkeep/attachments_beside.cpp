#include "upkeep/attachments_beside.h"

#include "platform/files.h"

#include <QDir>

namespace corvanel {

QString Attachments_Beside(const QString& backup)
{
    return backup.chopped(QFileInfo(backup).suffix().size() + 1) + "_Attachments";
}

// The files take their own name before the data file is saved: until then there is no backup, and after that
// a failure removes both.
void Back_Up_With_Attachments(const Database& year, const QString& backup,
                              const std::function<void()>& copy_data_file)
{
    const QString attachments = Attachments_Beside(backup);
    Make_Folder(QFileInfo(backup).absolutePath());
    Make_Whole_Folder(attachments, [&](const QString& draft) {
        for (const auto& [bill_code, files] : Attachments_In(AttachmentStore(year).Folder())) {
            const QString bill_folder = draft + '/' + QString::number(bill_code);
            Make_Folder(bill_folder);
            for (const AttachmentStore::File& file : files)
                Copy_File(file.source, bill_folder + '/' + file.name);
        }
    });
    try {
        copy_data_file();
    } catch (...) {
        QDir(attachments).removeRecursively();
        throw;
    }
}

AttachmentStore::FilesByBill Attachments_In(const QString& folder)
{
    AttachmentStore::FilesByBill files;
    const QDir bills(folder);
    for (const QString& bill : bills.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        bool is_code = false;
        const qint64 bill_code = bill.toLongLong(&is_code);
        if (!is_code || QString::number(bill_code) != bill)
            continue;
        std::vector<AttachmentStore::File>& of_bill = files[bill_code];
        for (const QString& file : QDir(bills.filePath(bill)).entryList(QDir::Files | QDir::NoSymLinks))
            of_bill.push_back({bills.filePath(bill + '/' + file), file});
    }
    return files;
}

} // namespace corvanel
