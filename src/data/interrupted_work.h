#pragma once

namespace corvanel {

// Finishes or removes what an operation of the program left behind when it was killed: the staging copies of
// a backup and of a restore, every draft of a replaced file with its journal, wherever it lies, the journal
// of a change to a year's file, which is played back, and the staged files of each year's attachment store.
// Whatever else lies in the folders is left alone. Needs the single-instance lock and the paths of the
// installation; reports its own failures.
void Clear_Interrupted_Work();

} // namespace corvanel
