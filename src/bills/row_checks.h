#pragma once

#include "bills/bill.h"

#include <optional>

namespace corvanel {

struct RowFault {
    BillTab tab;
    int row; // from 1
    QString message;
    bool of_date; // else of the amount
};

// The first row of the trips, tolls, halts or other trips that keeps the bill from being saved.
std::optional<RowFault> First_Row_Fault(const BillRows& rows, const BillHeader& header);

} // namespace corvanel
