#pragma once

#include "bills/bill.h"

#include <optional>

namespace corvanel {

// The serial number of the last row that has one; 0 when none has.
qint64 Get_Last_SlNo(const std::vector<Toll>& tolls);

// For each row, the total of its group when the group ends there.
std::vector<std::optional<Currency>> Group_Totals(const std::vector<Toll>& tolls);

} // namespace corvanel
