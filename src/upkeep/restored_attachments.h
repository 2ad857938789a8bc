#pragma once

#include "data/attachment_store.h"
#include "platform/progress.h"

#include <QDateTime>

#include <optional>

namespace corvanel {

// What a restore does with the files that the restored year's rows attach. A row's file is taken from the
// folder beside the backup, else kept from the store, only when it is that row's own: its seal matches, or,
// for a row of a backup made before seals, it lies beside the backup or was stored no later than the backup
// was made. A link, or anything but a plain file, is never taken, nor is a file that no row names.
struct RestoredAttachments {
    // With a folder beside the backup, every file that the store holds afterwards, in place of all that it
    // holds now. Without one the store stays as it is, and this is empty.
    AttachmentStore::FilesByBill files;
    // Each row whose file does not come back, as the clerk finds it: "Bill No. 12, row 2: Slip".
    QStringList lost;
};

// `restored` is the restored year's file, upgraded, before it takes the year's place, and `store` that year's
// store. Gives each row of `restored` that had no seal the seal of its file, or, when none is its own, a seal
// that no file matches. `progress` counts the rows.
RestoredAttachments Match_Restored_Attachments(const Database& restored, const AttachmentStore& store,
                                               const std::optional<QString>& beside,
                                               const QDateTime& backup_made, const Progress& progress);

} // namespace corvanel
