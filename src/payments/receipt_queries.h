#pragma once

#include "platform/database.h"

// What the receipt window needs to know of bills, other receipts and payments.
namespace corvanel {

enum class Bills { All, WithoutReceipt };

// `Code` and `BillNo` of the bills that are not cancelled, in the order of their numbers.
Rows Bill_Numbers(const Database& year, Bills which);
// The bill as it stands now, with `VehicleRegNoName` and `DestinationName`. Throws when there is none.
Row Read_Bill(const Database& year, qint64 bill_code);
// What a new receipt copies from its bill. Later changes of the bill do not reach the copies.
Fields Copies_Of(const Row& bill);

bool Is_Receipt_No_Used(const Database& year, qint64 receipt_no, qint64 own_code);
bool Is_Receipt_Paid(const Database& year, qint64 receipt_code);

} // namespace corvanel
