#pragma once

#include "bills/bill.h"

namespace corvanel {

// `totals` with those of one tab summed afresh from its rows, and the grand total with them. The totals of
// the other tabs stay as they are.
BillTotals Calculate_Totals(BillTotals totals, BillTab tab, const BillRows& rows);

} // namespace corvanel
