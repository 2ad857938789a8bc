#pragma once

#include "platform/database.h"

namespace corvanel {

// Brings the working year database and the general database to the current layout. False, after the error
// report, when a step failed.
bool Update_Database_Changes();

// The same for one database; a failure throws. Each step is stored whole or not at all.
void Upgrade_Year_Database(const Database& year);
void Upgrade_General_Database(const Database& general);

} // namespace corvanel
