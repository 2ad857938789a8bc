/*
 * Calls the fills directly, without a form, and reads back the rows they write to ReportBillStatus
 * and ReportBillDetails. A fill takes the database and a filter and replaces what its table held,
 * so several can run in one test. The rows are mostly read without ORDER BY where the order in
 * which they were written is itself being checked. Later tests make a fill fail, or give it
 * missing, negative or wrongly stored figures.
 */
#include "reports/work_tables.h"
#include "reports_test.h"

namespace corvanel {
namespace {

using WorkTables = ReportsTest;

const DateRange april{{2024, 4, 1}, {2024, 4, 30}};

TEST_F(WorkTables, EachAmountOfABillIsJudgedByItself)
{
    // A line shows an amount while it is pending, and 0 with Cleared or NA otherwise; an amount of
    // 0 that is not cleared is NA. So is the tollgate amount of bill 11, which is 0 though marked
    // as cleared. A single status keeps the bills with at least one such amount and blanks the
    // others: under Pending, bill 11 keeps 845 and 500, and bill 12 is gone.
    const std::pair<Status, QStringList> cases[] = {
        {Status::All,
         {"11|845||0|NA|0|Cleared|500|", "12|0|Cleared|0|Cleared|0|Cleared|0|Cleared",
          "14|4000||0|NA|0|NA|0|NA"}},
        {Status::Pending, {"11|845||0||0||500|", "14|4000||0||0||0|"}},
        {Status::Cleared, {"11|0||0||0|Cleared|0|", "12|0|Cleared|0|Cleared|0|Cleared|0|Cleared"}},
        {Status::NA, {"11|0||0|NA|0||0|", "14|0||0|NA|0|NA|0|NA"}},
    };
    for (const auto& [status, lines] : cases) {
        Fill_Bill_Status(Open_Database(), {NumberRange{"11", "15"}}, status);
        EXPECT_EQ(
            Lines("SELECT BillNo, Amount_Bill, Status_Bill, Amount_Tollgate, Status_Tollgate, Amount_Halting,"
                  " Status_Halting, Amount_Others, Status_Others FROM ReportBillStatus"
                  " WHERE BillNo <> 13 ORDER BY BillNo"),
            lines);
    }
}

TEST_F(WorkTables, TheFilterSelectsWholePeriodsAndNoCancelledBill)
{
    const MasterChoice hosur{5};
    const MasterChoice ka_01{2};
    // A bill must begin and end within the days: from 25 March to 29 April, bills 13 and 11 are
    // out because they end on the 30th. The order is by first day, then by last day. 012 is read
    // as 12, and the empty braces stand for no choice of destination.
    const std::pair<BillFilter, QString> cases[] = {
        {{april}, "12 13 11"},
        {{DateRange{{2024, 3, 25}, {2024, 4, 29}}}, "14 12"},
        {{april, hosur}, "13 11"},
        {{april, hosur, ka_01}, "11"},
        {{NumberRange{"012", "16"}, {}, ka_01}, "12 16"},
        {{NumberRange{"15", "15"}}, ""},
    };
    for (const auto& [filter, bills] : cases) {
        Fill_Bill_Details(Open_Database(), filter);
        EXPECT_EQ(Lines("SELECT BillNo FROM ReportBillDetails").join(' '), bills);
    }
}

TEST_F(WorkTables, ABillShowsItsFirstReceiptOrNone)
{
    // A later receipt of bill 12, which sorts before its first by its figures, is not shown.
    Add_Rows("Receipt", "Code, BillCode, TDS, OtherCharges, TotalAmount, Remarks", {"4|2|1|1|1|Later"});
    Fill_Bill_Details(Open_Database(), {april});
    // Bill 13 has no receipt: its figures are written as 0 and its remarks as empty, so the bill
    // itself is not lost from the report.
    EXPECT_THAT(
        Lines("SELECT BillNo, BillAmount, TDS, OtherCharges, AmountPassed, Remarks FROM ReportBillDetails"),
        ElementsAre("12|2000|100|50|2192|Driver's fine", "13|3000.25|0|0|0|", "11|844.5|44.25|0|1600.75|"));
}

TEST_F(WorkTables, APaymentIsCountedOnceAndAFailedFillLeavesNoneOfItsRows)
{
    Fill_Pay_Mode_Details(Open_Database(), {{2024, 5, 2}, {2024, 5, 20}});
    // PayModeAmount repeats the payment on its rows, while Amount carries it on the first row
    // alone, so adding up Amount counts 3790 once. Bank and cheque stay empty for cash, whatever
    // is stored. Both ends of the range are included.
    EXPECT_THAT(
        Lines("SELECT PayModeCode, PayModeAmount, Amount, BillNo, PayMode, ChequeDate, ChequeNo, BankName"
              " FROM ReportBillDetails"),
        ElementsAre("2|3999.5|3999.5|14|Cash|||", "1|3790|3790|12|Cheque/DD|18/May/2024|004711|People's Bank",
                    "1|3790|0|11|Cheque/DD|18/May/2024|004711|People's Bank"));

    // At the last of April's bills, after the others were written.
    Fail_On("INSERT ON ReportBillDetails WHEN NEW.BillNo = 11");
    EXPECT_THROW(Fill_Charges_Details(Open_Database(), {april}), Error);
    // The three rows of the payments written before are gone as well, so no report can be printed
    // from a mixture.
    EXPECT_THAT(Lines("SELECT BillNo FROM ReportBillDetails"), IsEmpty());
}

// As another program may store it: the fill stays refused, and says where the clerk will find the amount.
TEST_F(WorkTables, AnAmountStoredAsARealNumberIsNamedByItsBillAndColumn)
{
    const struct {
        const char* column;
        std::function<void(const Database&)> fill;
    } cases[] = {
        {"TotalAmount", [](const Database& year) { Fill_Bill_Status(year, {april}, Status::All); }},
        {"TotalAmount_Other", [](const Database& year) { Fill_Bill_Status(year, {april}, Status::Pending); }},
        {"TotalAmount_Tollgate", [](const Database& year) { Fill_Charges_Details(year, {april}); }},
        {"TotalAmount_Halting", [](const Database& year) { Fill_Charges_Details(year, {april}); }}};
    for (const auto& [column, fill] : cases) {
        // The column is compared as stored: a 1.5 is a real number, where 1.50 as an amount is the
        // whole number 15000.
        Open_Database().Execute(QString("UPDATE Bill SET %1 = 1.5 WHERE BillNo = 11").arg(column));
        try {
            fill(Open_Database());
            ADD_FAILURE() << column << " was rounded";
        } catch (const Error& error) {
            EXPECT_EQ(error.Description(), QString("The amount in %1 of Bill No. 11 is not stored as a whole "
                                                   "count of ten-thousandths.")
                                               .arg(column));
        }
        // A proper amount is put back, so that the next case stumbles over its own column and not
        // over this one.
        Open_Database().Execute(QString("UPDATE Bill SET %1 = 15000 WHERE BillNo = 11").arg(column));
    }
}

// The engine writes the lines itself: what the program reads as 0 or "", and its rounding, must be the same.
TEST_F(WorkTables, MissingAndNegativeFiguresAreWrittenAsTheProgramReadsThem)
{
    Add_Rows("Bill", "Code, BillNo, PeriodFrom, PeriodTo, TotalAmount, TotalAmount_Tollgate, Cancelled",
             {"7|17|2024-04-02|2024-04-03|-10.50|-2.50|0", "8|18|2024-04-02|2024-04-03|||0"});
    Add_Rows("PayMode", "Code, PayModeDate, ChequeDate", {"3|2024-06-01|"});
    Add_Rows("PayModeDetails", "PayModeCode, BillNo", {"3|17"});
    const BillFilter bills{NumberRange{"17", "18"}};

    // Halves are rounded away from zero here: -10.50 becomes -11 and -2.50 becomes -3. Bill 17
    // with its negative amounts appears under All but neither under Pending nor under NA, while
    // bill 18, which has no amounts, counts as NA throughout.
    for (const auto& [status, lines] : std::initializer_list<std::pair<Status, QStringList>>{
             {Status::All, {"17|0|0|0|-11||-3||0|NA|0|NA", "18|0|0|0|0|NA|0|NA|0|NA|0|NA"}},
             {Status::Pending, {}},
             {Status::NA, {"18|0|0|0|0|NA|0|NA|0|NA|0|NA"}}}) {
        Fill_Bill_Status(Open_Database(), bills, status);
        EXPECT_EQ(
            Lines("SELECT BillNo, PeriodTo IS NULL, VehicleRegNoCode, TotalKms, Amount_Bill, Status_Bill,"
                  " Amount_Tollgate, Status_Tollgate, Amount_Halting, Status_Halting, Amount_Others,"
                  " Status_Others FROM ReportBillStatus ORDER BY BillNo"),
            lines);
    }

    Fill_Charges_Details(Open_Database(), bills);
    // The charges round halves to the even number, so the same -2.50 is -2 here, and the bill's
    // own amount keeps its fraction.
    EXPECT_THAT(Lines("SELECT BillNo, VehicleRegNoCode, DestinationCode, BillAmount, Amount_Tollgate,"
                      " Amount_Halting, Amount_Others FROM ReportBillDetails ORDER BY BillNo"),
                ElementsAre("17|0|0|-10.5|-2|0|0", "18|0|0|0|0|0|0"));

    // A range of a single day finds the payment of that day. A payment stored without its mode is
    // written as Cheque/DD, and its missing amounts as 0.
    Fill_Pay_Mode_Details(Open_Database(), {{2024, 6, 1}, {2024, 6, 1}});
    EXPECT_THAT(Lines("SELECT PayModeCode, BillNo, BillAmount, AmountPassed, Amount, PayModeAmount, Remarks,"
                      " PayMode, ChequeDate, ChequeNo, BankName, TotalKms FROM ReportBillDetails"),
                ElementsAre("3|17|0|0|0|0||Cheque/DD||||0"));
}

} // namespace
} // namespace corvanel
