/*
 * Prints the payments made within a range of days. The range is checked, the work table filled
 * from it, and the report shown only if the fill was not stopped.
 */
#include "reports/pay_mode_details.h"

#include "reports/work_tables.h"

#include <QGroupBox>

namespace corvanel {

frmReportPayMode::frmReportPayMode() : PrintingForm("frmReportPayMode", "Pay-Mode Details")
{
    auto* frame = new QGroupBox("Pay-Mode Date", this);
    frame->setLayout(Line({dates}));
    Lay_Out(frame);
}

void frmReportPayMode::Print_Report()
{
    if (!dates->Is_Valid())
        return;
    // Read once, so that the rows, the sub-title and the file name speak of the same days.
    const DateRange days = dates->Range();
    if (!Fill_Work_Table([&] { Fill_Pay_Mode_Details(year, days); }))
        return;
    Show_Report({.file_name = "PayMode.rpt",
                 .table = "ReportBillDetails",
                 .title = "Pay-Mode Details",
                 .saved_name = "Pay-Mode Details " + days.Short_Description(),
                 .formulas = {{"SubTitle", Formula_Literal("Pay-Mode Details :- " + days.Description())}}});
}

} // namespace corvanel
