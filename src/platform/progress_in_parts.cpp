/*
 * Adds up the sizes before a part to find where it starts, then scales the part's own steps into
 * its share.
 */
#include "platform/progress_in_parts.h"

#include <algorithm>
#include <numeric>

namespace corvanel {

// The members are set in the order of their declaration: `sizes` before `whole`, which sums it,
// and `whole` before `total`, which divides it.
ProgressInParts::ProgressInParts(Progress shown, std::vector<qint64> sizes, qint64 unit)
    : shown(std::move(shown)), sizes(std::move(sizes)),
      whole(std::accumulate(this->sizes.begin(), this->sizes.end(), qint64(0))),
      total(static_cast<int>((whole + unit - 1) / unit))
{
}

Progress ProgressInParts::Part(int part)
{
    const qint64 before = std::accumulate(sizes.begin(), sizes.begin() + part, qint64(0));
    const qint64 size = sizes.at(part);
    Tell(before);
    // With sizes of 10 and 30, part 1 starts at 10; at 1 of its 2 steps it tells 10 + 15 = 25 of
    // 40.
    return [this, before, size](int done, int of) {
        const double share = of > 0 ? std::clamp(static_cast<double>(done) / of, 0.0, 1.0) : 0.0;
        return Tell(before + static_cast<qint64>(share * static_cast<double>(size)));
    };
}

// In proportion, so that the count ends exactly at its total.
bool ProgressInParts::Tell(qint64 done) const
{
    const double share =
        whole > 0 ? static_cast<double>(std::min(done, whole)) / static_cast<double>(whole) : 0;
    return shown(static_cast<int>(share * total), total);
}

} // namespace corvanel
