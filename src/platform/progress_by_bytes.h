#pragma once

#include "platform/progress.h"

#include <QtGlobal>

namespace corvanel {

// One progress, in megabytes, over work done in parts of known size one after another, such as attached files
// copied and then a data file copied and checked: each part moves it on by its share of the bytes, whatever
// steps the part counts in itself. The whole's answers are handed back to each part.
class ProgressByBytes {
public:
    ProgressByBytes(Progress whole, qint64 total_bytes);

    // The progress of the next part, of `bytes`. The parts before it count as done, and the whole is told so
    // at once, so that it shows from the start, before the part first counts.
    Progress Part(qint64 bytes);

private:
    bool Tell(qint64 done_bytes) const;

    Progress whole;
    qint64 total_bytes;
    int total;
    qint64 parts_before = 0;
};

} // namespace corvanel
