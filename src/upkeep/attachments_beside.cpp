#include "upkeep/attachments_beside.h"

#include "platform/files.h"
#include "platform/progress_in_parts.h"

#include <QDir>

namespace corvanel {

QString Attachments_Beside(const QString& backup)
{
    return backup.chopped(QFileInfo(backup).suffix().size() + 1) + "_Attachments";
}

// The files take their own name before the data file is saved: until then there is no backup, and after that
// a failure removes both.
void Back_Up_With_Attachments(const Database& year, const QString& backup,
                              const std::function<void(const Progress& progress)>& copy_data_file,
                              const Progress& progress)
{
    const QString attachments = Attachments_Beside(backup);
    const AttachmentStore::FilesByBill stored = Attachments_In(AttachmentStore(year).Folder());
    // Each file is flushed to the disk as it is copied, which on many files takes a while: the progress
    // counts their megabytes with the data file's.
    const auto size_of = [](const QString& path) { return QFileInfo(path).size(); };
    std::vector<qint64> sizes;
    for (const auto& [bill_code, files] : stored)
        for (const AttachmentStore::File& file : files)
            sizes.push_back(size_of(file.source));
    sizes.push_back(size_of(year.Path()));
    ProgressInParts counted(progress, sizes, qint64(1) << 20);
    int part = 0;

    Make_Folder(QFileInfo(backup).absolutePath());
    Make_Whole_Folder(attachments, [&](const QString& draft) {
        for (const auto& [bill_code, files] : stored) {
            const QString bill_folder = draft + '/' + QString::number(bill_code);
            Make_Folder(bill_folder);
            for (const AttachmentStore::File& file : files)
                Copy_File(file.source, bill_folder + '/' + file.name, counted.Part(part++));
        }
    });
    try {
        copy_data_file(counted.Part(part));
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
        const std::optional<qint64> bill_code = AttachmentStore::Bill_Of_Folder(bill);
        if (!bill_code)
            continue;
        std::vector<AttachmentStore::File>& of_bill = files[*bill_code];
        for (const QString& file : QDir(bills.filePath(bill)).entryList(QDir::Files | QDir::NoSymLinks))
            of_bill.push_back({bills.filePath(bill + '/' + file), file});
    }
    return files;
}

} // namespace corvanel
