#pragma once

struct sqlite3;

namespace corvanel {

// Has the engine on `handle` prepare only statements that read tables and call the engine's functions that
// neither write nor reach outside the file: no change, no schema, no PRAGMA, no ATTACH, no transaction. A
// refusal sets `refused`, which must outlive the authorizer. Returns the engine's code.
int Allow_Reading_Only(sqlite3* handle, bool& refused);
// Lifts that again.
void Allow_Everything(sqlite3* handle);

} // namespace corvanel
