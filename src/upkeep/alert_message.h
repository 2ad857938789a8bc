#pragma once

#include "common/form.h"
#include "platform/ui/list_view.h"

namespace corvanel {

// The alerts whose date has come, on a background that keeps changing its colour.
class frmAlertMessage : public Form {
public:
    frmAlertMessage();

private:
    void Fill_Due_Alerts();

    ListView* lvwAlert = Named<ListView>(
        this, "lvwAlert", std::vector<ListColumn>{{"Sl.", 40}, {"Particulars", 400}, {"Alert Date", 100}});
};

} // namespace corvanel
