#pragma once

#include "platform/database.h"

namespace corvanel {

// Brings the working year database and the general database to the current layout. False, after the error
// report, when a step failed.
bool Update_Database_Changes();

// The same for one database; a failure throws. Each step is stored whole or not at all.
void Upgrade_Year_Database(const Database& year);
void Upgrade_General_Database(const Database& general);

// Gives each attachment row of an older release the seal of the file that the year's store holds under its
// name. Reads first, and writes only when there is a row to seal.
void Seal_Stored_Attachments(const Database& year);

// The one-row table that holds the attachment store's commit token. Older files kept the token in the
// header's user version, where it is carried over from once.
inline const QString attachment_commit_table = "Attachment_Commit";
void Add_Attachment_Commit_Table(const Database& year);

} // namespace corvanel
