#pragma once

#include "data/attachment_store.h"
#include "platform/progress.h"

namespace corvanel {

// A backup made before a year-end keeps the year's attached files in a folder beside it, named after it, one
// folder a bill as in the store.
QString Attachments_Beside(const QString& backup);

// Saves the year's data file to `backup` with its attached files beside it, as one backup: when it fails,
// neither is left. `copy_data_file` copies the data file to `backup`, telling the progress that it is given,
// and leaves nothing when it fails. `progress` counts the megabytes of both, the files first.
void Back_Up_With_Attachments(const Database& year, const QString& backup,
                              const std::function<void(const Progress& progress)>& copy_data_file,
                              const Progress& progress = No_Progress);

// The files in the bill folders of `folder`; a link is passed over, and so is a folder that names no bill.
AttachmentStore::FilesByBill Attachments_In(const QString& folder);

} // namespace corvanel
