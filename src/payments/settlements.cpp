/*
 * Moves settlements between the database and memory. Both reading functions pass their rows
 * through Settlements_In, so their queries must deliver the same column names. Write_Settlements
 * stores what was read, with its rounded amounts. Nothing on a receipt marks it as settled: that
 * follows from the rows of PayModeDetails alone.
 */
#include "payments/settlements.h"

namespace corvanel {
namespace {

Settlements Settlements_In(const Rows& rows)
{
    Settlements settlements;
    settlements.reserve(rows.size());
    for (const Row& row : rows) {
        // Halves round away from zero: a billed amount of 1234.50 becomes 1235, while a passed
        // amount of 979.405 becomes 979.41.
        settlements.push_back({.bill_code = row["BillCode"].Whole(),
                               .bill_no = row["BillNo"].Whole(),
                               .billed = row["BilledAmount"].Money().Rounded(0, Rounding::HalfAwayFromZero),
                               .receipt_code = row["ReceiptCode"].Whole(),
                               .receipt_no = row["ReceiptNo"].Whole(),
                               .passed = row["ReceiptAmount"].Money().Rounded(2, Rounding::HalfAwayFromZero),
                               .vehicle_code = row["VehicleRegNoCode"].Whole(),
                               .vehicle = row["VehicleRegNoName"].Text(),
                               .destination_code = row["DestinationCode"].Whole(),
                               .destination = row["DestinationName"].Text(),
                               .kms = row["TotalKms"].Whole(),
                               .period_from = row["PeriodFrom"].Date(),
                               .period_to = row["PeriodTo"].Date()});
    }
    return settlements;
}

} // namespace

// Told by the receipt's code: a bill's number can change, and then be given to another bill.
Settlements Pending_Receipts(const Database& year)
{
    // The aliases give the receipt's columns the names that they have in PayModeDetails. Bill
    // number, kilometres and period are the receipt's own copies, not read from the bill. In the
    // subquery, ReceiptCode is the column of PayModeDetails.
    return Settlements_In(year.Select(
        "SELECT R.*, R.Code as ReceiptCode, R.BillAmount as BilledAmount,"
        " R.TotalAmount as ReceiptAmount, V.Name as VehicleRegNoName, D.Name as DestinationName"
        " FROM Receipt R, VehicleRegNo V, DestinationDetails D"
        " WHERE R.VehicleRegNoCode = V.Code AND R.DestinationCode = D.Code"
        " AND NOT EXISTS (SELECT 1 FROM PayModeDetails WHERE ReceiptCode = R.Code) ORDER BY R.Code"));
}

Settlements Read_Settlements(const Database& year, qint64 payment_code)
{
    // Amounts and numbers come as the payment stored them, but the names of vehicle and
    // destination are looked up by code and so are the present ones.
    return Settlements_In(year.Select(
        "SELECT PD.*, V.Name as VehicleRegNoName, D.Name as DestinationName"
        " FROM PayModeDetails PD, VehicleRegNo V, DestinationDetails D WHERE PayModeCode = ?"
        " AND PD.VehicleRegNoCode = V.Code AND PD.DestinationCode = D.Code ORDER BY PD.ReceiptCode",
        {payment_code}));
}

void Write_Settlements(const Database& year, qint64 payment_code, const Settlements& settlements)
{
    // Deleting first drops the receipts that are no longer ticked, which makes them pending again;
    // an empty list frees them all. Without a transaction, a failure during the inserts would
    // leave the payment with only some of its rows.
    year.Execute("DELETE FROM PayModeDetails WHERE PayModeCode = ?", {payment_code});
    for (const Settlement& settled : settlements) {
        // The vehicle's and destination's names are left out, as Read_Settlements finds them by
        // their codes.
        year.Insert("PayModeDetails", {{"PayModeCode", payment_code},
                                       {"BillCode", settled.bill_code},
                                       {"BillNo", settled.bill_no},
                                       {"BilledAmount", settled.billed},
                                       {"ReceiptCode", settled.receipt_code},
                                       {"ReceiptNo", settled.receipt_no},
                                       {"ReceiptAmount", settled.passed},
                                       {"VehicleRegNoCode", settled.vehicle_code},
                                       {"DestinationCode", settled.destination_code},
                                       {"TotalKms", settled.kms},
                                       {"PeriodFrom", settled.period_from},
                                       {"PeriodTo", settled.period_to}});
    }
}

} // namespace corvanel
