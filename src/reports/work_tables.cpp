#include "reports/work_tables.h"

namespace corvanel {
namespace {

// The columns of Bill for each of the amounts that are cleared one by one.
struct AmountKind {
    QString amount;
    QString cleared;
};

const AmountKind amount_kinds[] = {
    {"TotalAmount", "IsBillAmountCleared"},
    {"TotalAmount_Tollgate", "IsTollgateAmountCleared"},
    {"TotalAmount_Halting", "IsHaltingAmountCleared"},
    {"TotalAmount_Other", "IsOtherAmountCleared"},
};

// Chooses the bills of which at least one amount has the status.
QString Status_Clause(Status status)
{
    if (status == Status::All)
        return {};
    QStringList tests;
    for (const AmountKind& kind : amount_kinds) {
        const QString flag = status == Status::Cleared ? "1" : "0";
        tests << (status == Status::NA
                      ? kind.amount + " = 0"
                      : QString("(%1 = %2 AND %3 > 0)").arg(kind.cleared, flag, kind.amount));
    }
    return " AND (" + tests.join(" OR ") + ")";
}

QString Word_Of(Status status)
{
    switch (status) {
    case Status::Pending:
        return "'Pending'";
    case Status::Cleared:
        return "'Cleared'";
    case Status::NA:
        return "'NA'";
    case Status::All:
        break;
    }
    return {};
}

// How an amount that the engine rounds names its bill, should it be stored as no amount.
const QString named_bill = "'Bill No.', Line.BillNo";

// A pending amount is shown as a figure in whole units, any other as a word; an amount of another status than
// the one wanted, or below zero, as neither.
QString Shown_Status(const AmountKind& kind, Status wanted)
{
    const QString amount = "IFNULL(" + kind.amount + ", 0)";
    const QString status = QString("(CASE WHEN %1 = 0 THEN 'NA' WHEN IFNULL(%2, 0) <> 0 THEN 'Cleared' "
                                   "ELSE 'Pending' END)")
                               .arg(amount, kind.cleared);
    const QString shown = wanted == Status::All
                              ? QString("1")
                              : QString("(%1 = %2 AND %3 >= 0)").arg(status, Word_Of(wanted), amount);
    return QString("CASE WHEN %1 AND %2 = 'Pending' THEN rounded_units(%3, '%4', %5) ELSE 0 END, "
                   "CASE WHEN %1 AND %2 <> 'Pending' THEN %2 ELSE '' END")
        .arg(shown, status, amount, kind.amount, named_bill);
}

// Emptied in a transaction of its own, before the fill: the fill then takes the freed pages back without the
// engine reading and journalling what they held, as it must for pages freed in the same transaction. A fill
// that fails leaves the table empty, as a new year's is, instead of holding the rows of the last report.
void Empty(const Database& year, const QString& table)
{
    year.Delete_Copies("DELETE FROM " + table);
}

// A year's bills are too many to pass through the program one by one: the engine writes each line itself,
// from `lines`, a SELECT of the values in the order of `columns`.
void Refill(const Database& year, const QString& table, const QString& columns, const QString& lines,
            const Values& values)
{
    Empty(year, table);
    year.Transaction([&] { year.Execute("INSERT INTO " + table + " (" + columns + ") " + lines, values); });
}

// The columns that every line about a bill begins with, read from the row Line: a Null number as 0.
const QString line_columns = "PeriodFrom, PeriodTo, VehicleRegNoCode, BillNo, TotalKms";
const QString line_values = "Line.PeriodFrom, Line.PeriodTo, IFNULL(Line.VehicleRegNoCode, 0), "
                            "IFNULL(Line.BillNo, 0), IFNULL(Line.TotalKms, 0)";
// Those of ReportBillDetails, which also names the destination.
const QString detail_columns = line_columns + ", DestinationCode";
const QString detail_values = line_values + ", IFNULL(Line.DestinationCode, 0)";

// The bills of the filter that are not cancelled, with their position in the table, as Line. The bills are
// read in the table's order and sorted, which for a whole year is quicker than fetching each row apart in the
// order of Bill_For_Vehicle_Summary: hence no index by period.
QString Selected_Bills(const Condition& selection, const QString& clause = {})
{
    return "(SELECT rowid AS Position, * FROM Bill WHERE " + selection.sql + clause +
           " AND Cancelled = 0) AS Line ";
}
const QString in_period_order = "ORDER BY +Line.PeriodFrom, Line.Position";

QString Whole_Units(const QString& amount)
{
    return QString("whole_units(Line.%1, '%1', %2)").arg(amount, named_bill);
}

// A date as "dd/mmm/yyyy" with English month names; "" for no date.
QString English_Date(const QString& column)
{
    return QString("CASE WHEN date(%1) IS NULL THEN '' ELSE strftime('%d/', %1) || "
                   "substr('JanFebMarAprMayJunJulAugSepOctNovDec', strftime('%m', %1) * 3 - 2, 3) || "
                   "strftime('/%Y', %1) END")
        .arg(column);
}

} // namespace

void Fill_Bill_Status(const Database& year, const BillFilter& filter, Status status)
{
    QStringList shown;
    for (const AmountKind& kind : amount_kinds)
        shown << Shown_Status(kind, status);
    const Condition selection = filter.Selection(false);
    Refill(year, "ReportBillStatus",
           line_columns + ", Amount_Bill, Status_Bill, Amount_Tollgate, Status_Tollgate, Amount_Halting, "
                          "Status_Halting, Amount_Others, Status_Others",
           "SELECT " + line_values + ", " + shown.join(", ") + " FROM " +
               Selected_Bills(selection, Status_Clause(status)) + in_period_order,
           selection.values);
}

void Fill_Bill_Details(const Database& year, const BillFilter& filter)
{
    // A bill's first receipt, if it has any; zeros and no remarks without one. Its figures are read from
    // Receipt_For_Bill_Details alone: the `+` keeps the engine from fetching the receipt's row by rowid.
    const Condition selection = filter.Selection(false);
    Refill(year, "ReportBillDetails",
           detail_columns +
               ", BillAmount, TDS, OtherCharges, AmountPassed, Remarks, ChequeDate, ChequeNo, BankName",
           "SELECT " + detail_values +
               ", IFNULL(Line.TotalAmount, 0), IFNULL(Receipt.TDS, 0), IFNULL(Receipt.OtherCharges, 0), "
               "IFNULL(Receipt.TotalAmount, 0), IFNULL(Receipt.Remarks, ''), '', '', '' FROM " +
               Selected_Bills(selection) +
               "LEFT JOIN Receipt ON Receipt.BillCode = Line.Code AND +Receipt.rowid = "
               "(SELECT min(rowid) FROM Receipt WHERE BillCode = Line.Code) " +
               in_period_order,
           selection.values);
}

void Fill_Charges_Details(const Database& year, const BillFilter& filter)
{
    const Condition selection = filter.Selection(false);
    Refill(year, "ReportBillDetails",
           detail_columns + ", BillAmount, Amount_Tollgate, Amount_Halting, Amount_Others",
           "SELECT " + detail_values + ", IFNULL(Line.TotalAmount, 0), " +
               Whole_Units("TotalAmount_Tollgate") + ", " + Whole_Units("TotalAmount_Halting") + ", " +
               Whole_Units("TotalAmount_Other") + " FROM " + Selected_Bills(selection) + in_period_order,
           selection.values);
}

void Fill_Pay_Mode_Details(const Database& year, const DateRange& days)
{
    // Only a payment's first line carries `Amount`, so that its total counts each payment once. A line is a
    // receipt that the payment settles, in the order of its period; PayModeDetails_In_Period_Order holds the
    // lines of each payment in that order, so that the engine finds the first without sorting them.
    const QString cheque = "IFNULL(Payment.PAYMODE, '') <> 'Cash' COLLATE BINARY";
    Refill(year, "ReportBillDetails",
           detail_columns +
               ", BillAmount, AmountPassed, Amount, PayModeCode, PayModeDate, PayModeAmount, Remarks, "
               "PayMode, ChequeDate, ChequeNo, BankName",
           "SELECT " + detail_values +
               ", IFNULL(Line.BilledAmount, 0), IFNULL(Line.ReceiptAmount, 0), "
               "CASE WHEN Line.rowid = (SELECT rowid FROM PayModeDetails WHERE PayModeCode = Payment.Code "
               "ORDER BY PeriodFrom, rowid LIMIT 1) THEN IFNULL(Payment.Amount, 0) ELSE 0 END, "
               "IFNULL(Payment.Code, 0), Payment.PayModeDate, IFNULL(Payment.Amount, 0), "
               "IFNULL(Payment.Remarks, ''), "
               "CASE WHEN " +
               cheque +
               " THEN 'Cheque/DD' ELSE 'Cash' END, "
               "CASE WHEN " +
               cheque + " THEN " + English_Date("Payment.ChequeDate") +
               " ELSE '' END, "
               "CASE WHEN " +
               cheque +
               " THEN IFNULL(Payment.ChequeNo, '') ELSE '' END, "
               "CASE WHEN " +
               cheque +
               " THEN IFNULL(Payment.BankName, '') ELSE '' END "
               "FROM (SELECT rowid AS Position, * FROM PayMode WHERE PayModeDate >= ? AND PayModeDate <= ?) "
               "AS Payment JOIN PayModeDetails AS Line ON Line.PayModeCode = Payment.Code "
               "ORDER BY Payment.PayModeDate, Payment.Position, Line.PeriodFrom, Line.rowid",
           {days.from, days.to});
}

} // namespace corvanel
