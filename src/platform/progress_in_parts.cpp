#include "platform/progress_in_parts.h"

#include <numeric>

namespace corvanel {

ProgressInParts::ProgressInParts(Progress shown, std::vector<int> totals)
    : shown(std::move(shown)), totals(std::move(totals))
{
}

Progress ProgressInParts::Part(int part)
{
    return [this, part](int done, int total) { return Tell(part, done, total); };
}

bool ProgressInParts::Tell(int part, int done, int total)
{
    totals.at(part) = total;
    const int before = std::accumulate(totals.begin(), totals.begin() + part, 0);
    return shown(before + done, std::accumulate(totals.begin(), totals.end(), 0));
}

} // namespace corvanel
