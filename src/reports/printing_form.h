#pragma once

#include "common/form.h"
#include "common/report_hand_off.h"
#include "data/procedures.h"

namespace corvanel {

// A window that takes the user's choice and prints a report of it, with the buttons Print and Close.
class PrintingForm : public Form {
protected:
    using Form::Form;

    // Checks the choice, fills the work table and hands the report over.
    virtual void Print_Report() = 0;

    // Puts the buttons under `choice`.
    void Lay_Out(QWidget* choice);
    // Fills the work table, under a progress dialog that shows once the fill takes more than a second and can
    // stop it. False when it was stopped: the table is then empty, and nothing is said.
    bool Fill_Work_Table(const std::function<void()>& fill);
    // Reads the report's rows at once and shows them a second after the call, unless this window has closed
    // by then. The window may no longer exist when this returns.
    void Show_After_Pause(const ReportRequest& request);

    Database year = Open_Database();
};

} // namespace corvanel
