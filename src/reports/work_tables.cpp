#include "reports/work_tables.h"

#include "platform/formats.h"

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

// A pending amount is shown as a figure, any other as a word.
struct ShownStatus {
    Currency amount;
    QString word;
};

ShownStatus Shown_Status(Currency amount, bool cleared, Status wanted)
{
    const Status status = amount.Is_Zero() ? Status::NA : cleared ? Status::Cleared : Status::Pending;
    if (wanted != Status::All && (status != wanted || amount < Currency()))
        return {};
    if (status == Status::Pending)
        return {.amount = amount.Rounded(0, Rounding::HalfAwayFromZero)};
    return {.word = status == Status::NA ? "NA" : "Cleared"};
}

// Emptied in a transaction of its own, before the fill: the fill then takes the freed pages back without the
// engine reading and journalling what they held, as it must for pages freed in the same transaction. A fill
// that fails leaves the table empty, as a new year's is, instead of holding the rows of the last report.
void Empty(const Database& year, const QString& table)
{
    year.Delete_Copies("DELETE FROM " + table);
}

void For_Each_Bill(const Database& year, const BillFilter& filter, const QString& clause,
                   const std::function<void(const Row&)>& take)
{
    const Condition selection = filter.Selection();
    year.Select("SELECT * FROM Bill WHERE " + selection.sql + clause +
                    " AND Cancelled = 0 ORDER BY PeriodFrom",
                selection.values, take);
}

// Writes a line about a bill, taken from its own row or from a payment's copy of it, with further values.
using AddLine = std::function<void(const Row& bill, Values further)>;

void Refill(const Database& year, const QString& table, const QString& further_columns,
            const std::function<void(const AddLine&)>& write_lines)
{
    const QString columns = "PeriodFrom, PeriodTo, VehicleRegNoCode, BillNo, TotalKms, " + further_columns;
    const QString insert = "INSERT INTO " + table + " (" + columns + ") VALUES (?" +
                           QString(", ?").repeated(columns.count(',')) + ")";
    Empty(year, table);
    year.Transaction([&] {
        write_lines([&](const Row& bill, Values line) {
            line.insert(line.begin(), {bill["PeriodFrom"], bill["PeriodTo"], bill["VehicleRegNoCode"].Whole(),
                                       bill["BillNo"].Whole(), bill["TotalKms"].Whole()});
            year.Execute(insert, line);
        });
    });
}

struct Means {
    QString mode;
    QString cheque_date;
    QString cheque_no;
    QString bank;
};

Means Means_Of(const Row& payment)
{
    if (payment["PAYMODE"].Text() == "Cash")
        return {"Cash"};
    return {"Cheque/DD", Format_Date(payment["ChequeDate"].Date(), "dd/MMM/yyyy"), payment["ChequeNo"].Text(),
            payment["BankName"].Text()};
}

} // namespace

void Fill_Bill_Status(const Database& year, const BillFilter& filter, Status status)
{
    const QString columns = "Amount_Bill, Status_Bill, Amount_Tollgate, Status_Tollgate, "
                            "Amount_Halting, Status_Halting, Amount_Others, Status_Others";
    Refill(year, "ReportBillStatus", columns, [&](const AddLine& add) {
        For_Each_Bill(year, filter, Status_Clause(status), [&](const Row& bill) {
            Values statuses;
            for (const AmountKind& kind : amount_kinds) {
                const auto shown = Shown_Status(bill[kind.amount].Money(), bill[kind.cleared].Flag(), status);
                statuses.insert(statuses.end(), {shown.amount, shown.word});
            }
            add(bill, std::move(statuses));
        });
    });
}

// A year's bills are too many to pass through the program one by one: the engine copies them itself.
void Fill_Bill_Details(const Database& year, const BillFilter& filter)
{
    const Condition selection = filter.Selection(false);
    Empty(year, "ReportBillDetails");
    year.Transaction([&] {
        // A bill's first receipt, if it has any; zeros and no remarks without one. Its figures are read from
        // Receipt_For_Bill_Details alone: the `+` keeps the engine from fetching the receipt's row by rowid.
        // The bills are read in the table's order and sorted, which for a whole year is quicker than
        // fetching each row apart in the order of Bill_For_Vehicle_Summary: hence no index by period.
        year.Execute(
            "INSERT INTO ReportBillDetails (PeriodFrom, PeriodTo, VehicleRegNoCode, BillNo, TotalKms, "
            "DestinationCode, BillAmount, TDS, OtherCharges, AmountPassed, Remarks, ChequeDate, ChequeNo, "
            "BankName) "
            "SELECT Line.PeriodFrom, Line.PeriodTo, IFNULL(Line.VehicleRegNoCode, 0), IFNULL(Line.BillNo, 0), "
            "IFNULL(Line.TotalKms, 0), IFNULL(Line.DestinationCode, 0), IFNULL(Line.TotalAmount, 0), "
            "IFNULL(Receipt.TDS, 0), IFNULL(Receipt.OtherCharges, 0), IFNULL(Receipt.TotalAmount, 0), "
            "IFNULL(Receipt.Remarks, ''), '', '', '' "
            "FROM (SELECT rowid AS Position, * FROM Bill WHERE " +
                selection.sql +
                " AND Cancelled = 0) AS Line "
                "LEFT JOIN Receipt ON Receipt.BillCode = Line.Code AND +Receipt.rowid = "
                "(SELECT min(rowid) FROM Receipt WHERE BillCode = Line.Code) "
                "ORDER BY +Line.PeriodFrom, Line.Position",
            selection.values);
    });
}

void Fill_Charges_Details(const Database& year, const BillFilter& filter)
{
    const QString columns = "DestinationCode, BillAmount, Amount_Tollgate, Amount_Halting, Amount_Others";
    const auto units = [](const Value& amount) { return amount.Money().Whole(Rounding::HalfToEven); };
    Refill(year, "ReportBillDetails", columns, [&](const AddLine& add) {
        For_Each_Bill(year, filter, {}, [&](const Row& bill) {
            add(bill, {bill["DestinationCode"].Whole(), bill["TotalAmount"].Money(),
                       units(bill["TotalAmount_Tollgate"]), units(bill["TotalAmount_Halting"]),
                       units(bill["TotalAmount_Other"])});
        });
    });
}

void Fill_Pay_Mode_Details(const Database& year, const DateRange& days)
{
    const QString columns = "DestinationCode, BillAmount, AmountPassed, Amount, PayModeCode, PayModeDate, "
                            "PayModeAmount, Remarks, PayMode, ChequeDate, ChequeNo, BankName";
    const Rows payments =
        year.Select("SELECT * FROM PayMode WHERE PayModeDate >= ? AND PayModeDate <= ? ORDER BY PayModeDate",
                    {days.from, days.to});
    Refill(year, "ReportBillDetails", columns, [&](const AddLine& add) {
        for (const Row& payment : payments) {
            const Means means = Means_Of(payment);
            const Currency amount = payment["Amount"].Money();
            // Only a payment's first line carries this, so that the total of `Amount` counts each payment
            // once.
            Currency uncounted = amount;
            for (const Row& settled :
                 year.Select("SELECT * FROM PayModeDetails WHERE PayModeCode = ? ORDER BY PeriodFrom",
                             {payment["Code"]}))
                add(settled,
                    {settled["DestinationCode"].Whole(), settled["BilledAmount"].Money(),
                     settled["ReceiptAmount"].Money(), std::exchange(uncounted, {}), payment["Code"].Whole(),
                     payment["PayModeDate"], amount, payment["Remarks"].Text(), means.mode, means.cheque_date,
                     means.cheque_no, means.bank});
        }
    });
}

} // namespace corvanel
