#pragma once

#include "platform/database.h"
#include "platform/progress.h"

namespace corvanel {

// Replaces the business of `next` by the masters and the open business of `working`, attached files
// included: the next year's store then holds exactly the files of the carried bills. When it throws, the next
// year is as it was. It cannot be stopped half-way, so it ignores what `progress` answers.
void Carry_Into_Next_Year(const Database& working, const Database& next,
                          const Progress& progress = No_Progress);

// What was entered in the next year itself, and not carried into it from the working year.
struct EntriesOfNextYear {
    qint64 bills = 0;
    qint64 receipts = 0;
    qint64 payments = 0;
    bool Any() const { return bills + receipts + payments > 0; }
};
EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next);

} // namespace corvanel
