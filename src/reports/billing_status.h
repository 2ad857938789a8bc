/*
 * Declares the window for the report on billing status, which joins the shared bill filter to a
 * list of statuses of its own.
 */
#pragma once

#include "reports/filter_panel.h"
#include "reports/printing_form.h"

namespace corvanel {

class frmReportBillingStatus : public PrintingForm {
public:
    frmReportBillingStatus();

private:
    void Print_Report() override;

    FilterPanel* fraFilter = Named<FilterPanel>(this, "fraFilter", year);
    // In the order of `Status`.
    ComboBox* cboStatus =
        Named<ComboBox>(this, "cboStatus", QStringList{"[All]", "Pending", "Cleared", "NA"});
};

} // namespace corvanel
