#pragma once

namespace corvanel {

// Gives back to the system what long work has freed, so that the program's size after it is what it holds,
// and the next long work starts from there instead of adding to it.
void Return_Freed_Memory();

} // namespace corvanel
