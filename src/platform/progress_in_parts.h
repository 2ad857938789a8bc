#pragma once

#include "platform/progress.h"

#include <vector>

namespace corvanel {

// One count for work done in parts, one after the other, each counting steps of its own: attached files one
// by one, say, and then a database by the megabyte. The count runs from the first step of the first part to
// the last step of the last, so that one dialog moves on steadily and knows its end from the start.
class ProgressInParts {
public:
    // The steps that each part is expected to count. A part that counts another total corrects its share as
    // it goes, as when a file has grown since it was measured.
    ProgressInParts(Progress shown, std::vector<int> totals);

    // To be handed to the part numbered `part`, from 0; valid while this lives.
    Progress Part(int part);

private:
    bool Tell(int part, int done, int total);

    Progress shown;
    std::vector<int> totals;
};

} // namespace corvanel
