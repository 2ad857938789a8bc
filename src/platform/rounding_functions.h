#pragma once

struct sqlite3;

namespace corvanel {

// Gives the engine on `handle` the program's own rounding of a stored amount, for the rows that the engine
// writes itself: whole_units(amount[, column, key name, key]), its whole units, half to even, and
// rounded_units(...), the amount of its whole units, half away from zero. Returns the engine's code.
int Add_Rounding_Functions(sqlite3* handle);

} // namespace corvanel
