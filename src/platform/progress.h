#pragma once

#include <functional>

namespace corvanel {

// Told how far long work has gone, in steps of the work's own choosing. Answers false once the user has asked
// the work to stop; work that cannot stop without loss goes on and ignores the answer.
using Progress = std::function<bool(int done, int total)>;

// For work that nobody watches.
inline bool No_Progress(int /*done*/, int /*total*/)
{
    return true;
}

} // namespace corvanel
