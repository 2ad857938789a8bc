#pragma once

#include <functional>

namespace corvanel {

// Told how far long work has gone, in steps of the work's own choosing. Answers false once the user has asked
// the work to stop; work that cannot stop without loss goes on and ignores the answer.
using Progress = std::function<bool(int done, int total)>;

// Shows the progress of work that may not be stopped, whatever the user asks.
inline Progress Without_Stopping(Progress shown)
{
    return [shown = std::move(shown)](int done, int total) {
        shown(done, total);
        return true;
    };
}

// For work that nobody watches.
inline bool No_Progress(int /*done*/, int /*total*/)
{
    return true;
}

} // namespace corvanel
