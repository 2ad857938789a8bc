#pragma once

#include "common/form.h"
#include "platform/recordset.h"

namespace corvanel {

// Shows the financial years one at a time, and makes the one shown the working year.
class frmFinancialYearView : public Form {
public:
    frmFinancialYearView();

private:
    void Lay_Out();
    void FillFields();
    void Move(bool moved, const QString& end_message);
    void Set();

    Recordset years;

    ValueLabel* lblCode = Named<ValueLabel>(this, "lblCode");
    ValueLabel* lblOpeningYear = Named<ValueLabel>(this, "lblOpeningYear");
    ValueLabel* lblClosingYear = Named<ValueLabel>(this, "lblClosingYear");
    ValueLabel* lblRecPosition = Named<ValueLabel>(this, "lblRecPosition", Qt::AlignHCenter);
    Button* cmdPrevious = Named<Button>(this, "cmdPrevious", "<", "Previous Financial Year");
    Button* cmdNext = Named<Button>(this, "cmdNext", ">", "Next Financial Year");
    Button* cmdSet = Named<Button>(this, "cmdSet", "&Set");
    Button* cmdClose = Close_Button();
};

} // namespace corvanel
