/*
 * Shows a form that prints one of several bill reports. The chosen type supplies the function that
 * fills the work table, the report file and the titles; the filter supplies the choice of bills
 * and the words that describe it. The report is shown only once the filter is valid and the table
 * is filled.
 */
#include "reports/bill_details.h"

#include "reports/work_tables.h"

namespace corvanel {
namespace {

struct ReportType {
    QString name;
    void (*fill)(const Database&, const BillFilter&);
    QString file_name;
    QString title;
    QString sub_title_opening;
};

// The last two share a filling function and differ only in report file and wording.
const ReportType report_types[] = {
    {"Bill Details", Fill_Bill_Details, "BillDetails.rpt", "Bill Details", "Bill Details:- "},
    {"Tollgate & Halting", Fill_Charges_Details, "Tollgate_Halting.rpt", "Tollgate & Halting Charges Details",
     "Tollgate & Halting Charges Details:- "},
    {"Tollgate, Halting & Others", Fill_Charges_Details, "Tollgate_Halting_Others.rpt",
     "Tollgate, Halting & Other Charges Details", "Tollgate, Halting & Other Charges Details:- "},
};

} // namespace

frmReportBillDetails::frmReportBillDetails() : PrintingForm("frmReportBillDetails", "Bill Details")
{
    // Added in the array's order, since Print_Report looks the type up by the box's index; a
    // sorted box would pick the wrong one.
    for (const ReportType& type : report_types)
        cboReportType->addItem(type.name);
    fraFilter->Lay_Out_Tall({}, {{"Report Type:", cboReportType}, {"Remarks", txtRemarks}});
    Lay_Out(fraFilter);
}

void frmReportBillDetails::Print_Report()
{
    if (!fraFilter->Is_Valid_Filter())
        return;
    const ReportType& type = report_types[cboReportType->currentIndex()];
    // Read once, so that the rows, the saved name and the sub-title describe the same choice.
    const BillFilter filter = fraFilter->Filter();
    if (!Fill_Work_Table([&] { type.fill(year, filter); }))
        return;
    Show_After_Pause(
        {.file_name = type.file_name,
         .table = "ReportBillDetails",
         .title = type.title,
         .saved_name = type.title + ' ' + filter.Short_Description(),
         .formulas = {{"Sub_Title", Formula_Literal(type.sub_title_opening + filter.Description())},
                      {"Remarks", Formula_Literal(txtRemarks->Trim_Text())}}});
}

} // namespace corvanel
