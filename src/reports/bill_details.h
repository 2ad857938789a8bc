#pragma once

#include "reports/filter_panel.h"
#include "reports/printing_form.h"

namespace corvanel {

// Prints the chosen bills with their receipts, or with their charges.
class frmReportBillDetails : public PrintingForm {
public:
    frmReportBillDetails();

private:
    void Print_Report() override;

    FilterPanel* fraFilter = Named<FilterPanel>(this, "fraFilter", year);
    ComboBox* cboReportType = Named<ComboBox>(this, "cboReportType");
    MemoBox* txtRemarks = Named<MemoBox>(this, "txtRemarks", InputRule{.max_length = 500}, 4);
};

} // namespace corvanel
