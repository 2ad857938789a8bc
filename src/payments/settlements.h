#pragma once

#include "platform/database.h"

// The table PayModeDetails: which payment settles which receipt.
namespace corvanel {

// A receipt as a payment keeps it. Later changes of the receipt do not reach this copy.
struct Settlement {
    qint64 bill_code = 0;
    qint64 bill_no = 0;
    Currency billed; // in whole units
    qint64 receipt_code = 0;
    qint64 receipt_no = 0;
    Currency passed;
    qint64 vehicle_code = 0;
    QString vehicle;
    qint64 destination_code = 0;
    QString destination;
    qint64 kms = 0;
    QDate period_from;
    QDate period_to;
};
using Settlements = std::vector<Settlement>;

// The receipts that no payment settles, oldest first.
Settlements Pending_Receipts(const Database& year);

Settlements Read_Settlements(const Database& year, qint64 payment_code);
// Replaces those that the payment had. Call it inside the transaction that changes the payment.
void Write_Settlements(const Database& year, qint64 payment_code, const Settlements& settlements);

} // namespace corvanel
