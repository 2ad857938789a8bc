/*
 * Holds the SQL by which the receipt window lists and reads bills, and checks a receipt against
 * other receipts and payments.
 */
#include "payments/receipt_queries.h"

#include "platform/error.h"

namespace corvanel {

Rows Bill_Numbers(const Database& year, Bills which)
{
    QString sql = "SELECT Code, BillNo FROM Bill WHERE Cancelled = 0";
    if (which == Bills::WithoutReceipt)
        sql += " AND Code NOT IN (SELECT BillCode FROM Receipt)";
    return year.Select(sql + " ORDER BY BillNo");
}

Row Read_Bill(const Database& year, qint64 bill_code)
{
    // Left joins, so a bill without a matching vehicle or destination is still found, with a null
    // name, and is not reported as gone.
    const Rows bills =
        year.Select("SELECT B.*, V.Name AS VehicleRegNoName, D.Name AS DestinationName FROM Bill B"
                    " LEFT JOIN VehicleRegNo V ON V.Code = B.VehicleRegNoCode"
                    " LEFT JOIN DestinationDetails D ON D.Code = B.DestinationCode"
                    " WHERE B.Code = ?",
                    {bill_code});
    if (bills.empty())
        throw Error(error_number::invalid_value, "The bill no longer exists.");
    return bills.front();
}

Fields Copies_Of(const Row& bill)
{
    Fields copies;
    // These columns have the same names in both tables.
    for (const QString column : {"TotalKms", "PeriodFrom", "PeriodTo", "VehicleRegNoCode", "DestinationCode"})
        copies.push_back({column, bill[column]});
    return copies;
}

bool Is_Receipt_No_Used(const Database& year, qint64 receipt_no, qint64 own_code)
{
    // Leaves out the receipt's own row: receipt code 5 may be saved again with its number 12, but
    // another receipt may not take 12.
    return !year.Select("SELECT ReceiptNo FROM Receipt WHERE ReceiptNo = ? AND Code <> ?",
                        {receipt_no, own_code})
                .empty();
}

bool Is_Receipt_Paid(const Database& year, qint64 receipt_code)
{
    // One row in any payment is enough.
    return year.Select_Value("SELECT COUNT(*) as iCount FROM PayModeDetails WHERE ReceiptCode = ?",
                             {receipt_code})
               .Whole() > 0;
}

} // namespace corvanel
