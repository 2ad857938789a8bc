#pragma once

#include "common/form.h"
#include "platform/ui/list_view.h"
#include "reports/filter_panel.h"

namespace corvanel {

// The vehicle summary on screen, from where it can be exported.
class frmReportVehilewiseBillDetails : public Form {
public:
    frmReportVehilewiseBillDetails();

    QSize sizeHint() const override { return {1240, 600}; }

private:
    void Fill_Vehiclewise_List();
    void Export();

    Database year = Open_Database();
    FilterPanel* fraFilter = Named<FilterPanel>(this, "fraFilter", year);
    ListView* lvwExport = Named<ListView>(this, "lvwExport");
};

} // namespace corvanel
