#pragma once

#include "bills/bill_window.h"
#include "support/window_test.h"

namespace corvanel {

// The rows of the route list of "Hosur Dairy".
enum RouteRow { anekal = 1, anekal_return, kolar_by_weight };
// Columns of the trips and other-trips grids.
namespace trip {
enum {
    tick = 1,
    route,
    date,
    dc_no,
    kms,
    rate,
    amount,
    milk,
    standard,
    cut_off = 11,
    total = 14,
    toll,
    remove
};
}

class BillWindow : public WindowTest {
protected:
    BillWindow()
    {
        Add_Rows("VehicleTypes", "Code, Name, ExcessMilk", {"1|Tanker|1", "2|Van|0"});
        Add_Rows("VehicleRegNo", "Code, Name, StdKgsPerLoad, Cut_Off_Excess_Milk",
                 {"1|KA-01|800|0", "2|KA-02|900|1000", "3|KA-03|0|0"});
        Add_Rows("DestinationDetails", "Code, Name", {"1|Hosur Dairy", "2|Mandya Dairy"});
        Add_Rows("TollgateNames", "Code, Name, Amount", {"1|Attibele|40", "2|Bidadi|25"});
        Add_Rows(
            "RouteDetails",
            "Code, Name, ReturnRoute, TotalKms, RatePerKM, RatePerKG, ReturnAmount, DestinationCode, Default_Rate_Type",
            {"1|Kolar| |60|4|0.5|0|1|Rate/Kg", "2|Anekal|Anekal back|100|5|0|450|1|Rate/Km",
             "3|Maddur||30|7|0|0|2|Rate/Km"});
        Add_Rows("RouteDetails_Tollgate", "ParentCode, SlNo, TollgateCode", {"2|2|1", "2|1|2"});
        Open<frmBill>();
    }

    // A bill for April of the tanker KA-01 to Hosur Dairy, with the focus left in the header.
    static void Begin_Bill()
    {
        Type("{Alt+N}{Enter}01042024{Enter}30042024{Enter}{Down}{Enter}{Down}{Enter}{Down}");
    }
    static void Add_Route(int row) { Click_Cell("sprRoute", 5, row); }

    static void Turn_To(BillTab tab)
    {
        while (Control<BillTabs>("SSTabBill")->Showing() != tab)
            Type("{Ctrl+PgDown}");
    }

    // Presses Save and returns what was said, apart from the question.
    QStringList Save()
    {
        Type("{Alt+S}");
        QStringList said = Messages();
        said.removeAll("Save Bill Details?");
        return said;
    }

    void Reopen()
    {
        ASSERT_TRUE(workspace.Close_All());
        Open<frmBill>();
    }

    static QString Totals()
    {
        QStringList texts;
        for (const char* label : {"lblTotalKms", "lblTotal_Bill", "lblTotal_Bill_Tollgate_Amount",
                                  "lblTotal_Bill_BillTollgate_Amount", "lblTotal_Tollgate",
                                  "lblTotal_Halting", "lblTotal_Other", "lblGrandTotal"})
            texts << Text_Of(label).trimmed();
        return texts.join('|');
    }
};

} // namespace corvanel
