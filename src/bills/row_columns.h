#pragma once

#include "bills/bill.h"
#include "platform/row.h"

// How the rows of a bill stand in their four tables, apart from `Code` and `BillCode`.
namespace corvanel {

Trip Read_Trip(const Row& row);
Trip Read_Other_Trip(const Row& row);
Toll Read_Toll(const Row& row);
Halt Read_Halt(const Row& row);

// `number` is the row's place in the bill, from 1.
Fields Trip_Fields(const Trip& trip, int number);
Fields Other_Trip_Fields(const Trip& trip, int number);
Fields Toll_Fields(const Toll& toll, int number);
Fields Halt_Fields(const Halt& halt, int number);

QDate Required_Date(const Row& row, const QString& column);

} // namespace corvanel
