#pragma once

#include "reports/filter_panel.h"
#include "reports/printing_form.h"

namespace corvanel {

// Prints the payments of a range of days, with the receipts that they settle.
class frmReportPayMode : public PrintingForm {
public:
    frmReportPayMode();

private:
    void Print_Report() override;

    DateRangeBox* dates = Named<DateRangeBox>(this, "dates");
};

} // namespace corvanel
