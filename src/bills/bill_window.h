#pragma once

#include "bills/bill_print.h"
#include "bills/bill_tabs.h"
#include "bills/header_panel.h"
#include "bills/totals_panel.h"
#include "common/record_form.h"

#include <set>

namespace corvanel {

class frmBill : public RecordForm {
public:
    frmBill();

    // As many rows as the screen has room for.
    QSize sizeHint() const override { return {1400, 820}; }

private:
    void Lay_Out();
    void Add_Shortcuts();

    void Activated() override;
    void ClearFields() override;
    void FillFields(const Row& record) override;
    void Report_Load_Failure(const Error& error) override;
    void Begin_Entry() override;
    bool Is_Valid() override;
    void SaveFields() override;
    void After_Save() override;
    // A bill is never removed: it is cancelled, or recalled.
    void Delete() override;
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;

    void Refresh_Totals(BillTab tab);
    void Show_Cancelled(bool cancelled);
    void Enable_Printing(bool enabled);
    void Print();

    BillContext context;
    // Tabs whose rows could not be summed; the bill is not saved until they can.
    std::set<BillTab> unsummed;

    HeaderPanel* fraHeader = Named<HeaderPanel>(this, "fraHeader", Source(), &context);
    BillTabs* SSTabBill = Named<BillTabs>(this, "SSTabBill", Source(), &context);
    TotalsPanel* fraTotals = Named<TotalsPanel>(this, "fraTotals");
    ComboBox* cboFilePrint = Named<ComboBox>(this, "cboFilePrint", Print_File_Choices());
    ComboBox* cboBillType =
        Named<ComboBox>(this, "cboBillType", QStringList{"ORIGINAL", "DUPLICATE", "TRIPLICATE"});
    Button* cmdPrint = Named<Button>(this, "cmdPrint", "&Print");
};

} // namespace corvanel
