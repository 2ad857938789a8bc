/*
 * Prints the bills whose amounts have a chosen status. Printing checks the filter, fills
 * ReportBillStatus for this filter and status, and then shows the report, stopping at the first
 * step that is refused or cancelled.
 */
#include "reports/billing_status.h"

#include "reports/work_tables.h"

namespace corvanel {

frmReportBillingStatus::frmReportBillingStatus() : PrintingForm("frmReportBillingStatus", "Billing Status")
{
    fraFilter->Lay_Out_Tall({{"Status:", cboStatus}}, {});
    Lay_Out(fraFilter);
}

void frmReportBillingStatus::Print_Report()
{
    if (!fraFilter->Is_Valid_Filter())
        return;
    const BillFilter filter = fraFilter->Filter();
    // The list's position is cast straight to `Status`, so both must keep the same order.
    const auto status = static_cast<Status>(cboStatus->currentIndex());
    if (!Fill_Work_Table([&] { Fill_Bill_Status(year, filter, status); }))
        return;
    // As with the destination and the vehicle, "[All]" adds no word.
    const QString status_word = status == Status::All ? "" : cboStatus->currentText() + ' ';
    Show_After_Pause(
        {.file_name = "BillStatus.rpt",
         .table = "ReportBillStatus",
         .title = "Bill Status Details",
         .saved_name = "Bill Status Details " + status_word + filter.Short_Description(),
         .formulas = {{"Sub_Title", Formula_Literal("Bill Status Details:- " + filter.Description())}}});
}

} // namespace corvanel
