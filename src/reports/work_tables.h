#pragma once

#include "reports/bill_filter.h"

// The tables that the report files read. Each fill replaces every row of its table, in one transaction, and
// leaves out the cancelled bills.
namespace corvanel {

enum class Status { All, Pending, Cleared, NA };

// ReportBillStatus: for each bill, which of its four amounts are pending, cleared or not applicable.
void Fill_Bill_Status(const Database& year, const BillFilter& filter, Status status);

// ReportBillDetails: for each bill its receipt, or its charges in whole units.
void Fill_Bill_Details(const Database& year, const BillFilter& filter);
void Fill_Charges_Details(const Database& year, const BillFilter& filter);
// ReportBillDetails: a row for each receipt that a payment of these days settles.
void Fill_Pay_Mode_Details(const Database& year, const DateRange& days);

} // namespace corvanel
