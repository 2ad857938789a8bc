#pragma once

namespace corvanel {

// Finishes or removes what an operation of the program left behind when it was killed: the staging copies of
// a backup and of a restore, every draft of a replaced file or folder, wherever it lies, the journals of a
// change to a database file, which are played back as the engine plays them, and the staged files of each
// year's attachment store. Whatever else lies in the folders is left alone. Each thing is cleared on its own;
// what cannot be cleared is left as it was, without a message. Needs the single-instance lock and the paths
// of the installation.
void Clear_Interrupted_Work();

} // namespace corvanel
