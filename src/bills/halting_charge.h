#pragma once

#include "bills/bill.h"

namespace corvanel {

bool Has_Valid_Moments(const Halt& halt);

// Gives a halt its durations and its charge; none of them when it lacks a valid moment in or out.
Halt Calculate_Halting_Duration(Halt halt);

} // namespace corvanel
