#pragma once

#include "platform/progress.h"

#include <QtGlobal>

#include <vector>

namespace corvanel {

// One count for work done in parts, one after the other, each counting steps of its own: attached files one
// by one, say, and then a database by the megabyte. Each part moves the count on by its share of the whole,
// whatever steps it counts in, so that one dialog moves on steadily and knows its end from the start.
class ProgressInParts {
public:
    // `sizes` holds each part's share of the whole, such as its bytes; the count is told in `unit`s of them,
    // a part of the last unit counting as a whole one.
    ProgressInParts(Progress shown, std::vector<qint64> sizes, qint64 unit = 1);

    // To be handed to the part numbered `part`, from 0; valid while this lives. The parts before it count as
    // done, and the count is told so at once, so that it shows before the part first counts.
    Progress Part(int part);

private:
    bool Tell(qint64 done) const;

    Progress shown;
    std::vector<qint64> sizes;
    qint64 whole = 0;
    int total = 0;
};

} // namespace corvanel
