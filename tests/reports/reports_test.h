/*
 * Fills the tables that the report tests share and sets the range of a form by days or by bill
 * numbers. The rows are written in the constructor, so a derived fixture or a test can add to them
 * or change them; the totals expected in the tests depend on these figures.
 */
#pragma once

#include "support/window_test.h"

namespace corvanel {

// One small year: five bills and a cancelled one, three receipts and two payments.
class ReportsTest : public WindowTest {
protected:
    ReportsTest()
    {
        Add_Rows("VehicleRegNo", "Code, Name", {"1|TN-02", "2|KA-01"});
        Add_Rows("DestinationDetails", "Code, Name", {"5|Hosur", "6|St. Mary's"});
        Add_Rows(
            "Bill",
            "Code, BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalKms, TotalAmount, "
            "TotalAmount_Tollgate, TotalAmount_Halting, TotalAmount_Other, IsBillAmountCleared, "
            "IsTollgateAmountCleared, IsHaltingAmountCleared, IsOtherAmountCleared, Cancelled",
            {"1|11|2024-04-16|2024-04-30|2|5|100|844.50|0|300|500|0|1|1|0|0",
             "2|12|2024-04-01|2024-04-15|2|6|200|2000|40|150.50|151.50|1|1|1|1|0",
             "3|13|2024-04-01|2024-04-30|1|5|300|3000.25|60|0|0|0|0|0|0|0",
             "4|14|2024-03-25|2024-04-05|1|6|400|4000|0|0|0|0|1|0|0|0",
             "5|15|2024-04-01|2024-04-15|2|5|900|9000|90|90|90|0|0|0|0|1",
             "6|16|2025-04-01|2025-04-15|2|5|600|6000|0|0|0|0|0|0|0|0"});
        // BillCode is the Code of a bill, not its number: the first receipt, with code 2, belongs
        // to bill 12. PayModeDetails below uses numbers.
        Add_Rows("Receipt", "Code, BillCode, TDS, OtherCharges, TotalAmount, Remarks",
                 {"1|2|100|50|2192|Driver's fine", "2|1|44.25|0|1600.75|", "3|4|0|0|4000|"});
        // The 3790 differs from the 3792.75 of its two receipts, so the two totals cannot be
        // confused.
        Add_Rows("PayMode", "Code, PayModeDate, Amount, PAYMODE, BankName, ChequeNo, ChequeDate, Remarks",
                 {"1|2024-05-20|3790|Cheque/DD|People's Bank|004711|2024-05-18|April",
                  "2|2024-05-02|3999.50|Cash|Stale|1|2024-05-02|"});
        Add_Rows(
            "PayModeDetails",
            "PayModeCode, BillNo, BilledAmount, ReceiptAmount, VehicleRegNoCode, DestinationCode, TotalKms, "
            "PeriodFrom, PeriodTo",
            {"1|11|1645|1600.75|2|5|100|2024-04-16|2024-04-30",
             "1|12|2342|2192|2|6|200|2024-04-01|2024-04-15", "2|14|4000|4000|1|6|400|2024-03-25|2024-04-05"});
    }

    // Takes digits with the day first: 01042024 is 1 April 2024. It does not switch the form back
    // from bill numbers.
    static void Choose_Days(const QString& from, const QString& to)
    {
        Fill("dtpFromDate", from);
        Fill("dtpToDate", to);
    }

    static void Choose_Numbers(const QString& from, const QString& to)
    {
        // Comes first, since the number boxes are disabled until this mode is chosen.
        Click("optBillNo");
        Fill("txtFromBill", from);
        Fill("txtToBill", to);
    }
};

} // namespace corvanel
