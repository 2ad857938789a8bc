#pragma once

#include "platform/database.h"
#include "platform/progress.h"

namespace corvanel {

// What the next year holds that the year-end would not carry into it: each row that differs from every
// carried one, and each attached file that differs from the carried file of its row. A bill, receipt or
// payment of the next year counts once for all its changed rows, even for a carried row that it lacks;
// any other changed row counts on its own. So does each file in the next year's bill folders that no row
// of it names, unless the year-end brings back that very file.
struct EntriesOfNextYear {
    qint64 bills = 0;
    qint64 receipts = 0;
    qint64 payments = 0;
    qint64 other_rows = 0;
    qint64 unlisted_files = 0;
    bool Any() const { return bills + receipts + payments + other_rows + unlisted_files > 0; }
};
EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next,
                                            const Progress& progress = No_Progress);

} // namespace corvanel
