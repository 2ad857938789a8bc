/*
 * Maps the steps that each part counts to a position in bytes, and that to megabytes of the whole.
 */
#include "platform/progress_by_bytes.h"

#include <algorithm>

namespace corvanel {
namespace {

constexpr qint64 megabyte = 1 << 20;

} // namespace

// A begun megabyte counts as a whole one: 2.5 MB give a total of 3.
ProgressByBytes::ProgressByBytes(Progress whole, qint64 total_bytes)
    : whole(std::move(whole)), total_bytes(std::max<qint64>(total_bytes, 0)),
      total(static_cast<int>((this->total_bytes + megabyte - 1) / megabyte))
{
}

Progress ProgressByBytes::Part(qint64 bytes)
{
    const qint64 start = parts_before;
    parts_before += std::max<qint64>(bytes, 0);
    Tell(start);
    // The function keeps a pointer to this object, which must therefore stay alive and in place
    // while the part runs. A part of 4 MB that starts at 2 MB and reports 1 of 2 tells 2 + 0.5 × 4
    // = 4 MB.
    return [this, start, size = parts_before - start](int done, int of) {
        const double share = of > 0 ? std::clamp(static_cast<double>(done) / of, 0.0, 1.0) : 0.0;
        return Tell(start + static_cast<qint64>(share * static_cast<double>(size)));
    };
}

// In proportion, so that the count ends exactly at its total.
bool ProgressByBytes::Tell(qint64 done_bytes) const
{
    const double share = total_bytes > 0 ? static_cast<double>(std::min(done_bytes, total_bytes)) /
                                               static_cast<double>(total_bytes)
                                         : 0.0;
    return whole(static_cast<int>(share * total), total);
}

} // namespace corvanel
