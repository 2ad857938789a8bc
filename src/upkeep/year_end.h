#pragma once

#include "platform/database.h"
#include "platform/progress.h"

namespace corvanel {

// Replaces the business of `next` by the masters and the open business of `working`, attached files
// included: the next year's store then holds exactly the files of the carried bills. When it throws, the next
// year is as it was. It cannot be stopped half-way, so it ignores what `progress` answers.
void Carry_Into_Next_Year(const Database& working, const Database& next,
                          const Progress& progress = No_Progress);

} // namespace corvanel
