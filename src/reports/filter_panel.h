#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/date_box.h"
#include "platform/ui/layouts.h"
#include "platform/ui/text_box.h"
#include "reports/bill_filter.h"

#include <QRadioButton>

namespace corvanel {

// The two pickers of a range of days, side by side.
class DateRangeBox : public QWidget {
public:
    DateRangeBox();

    // Shows its message and returns false when the range ends before it begins.
    bool Is_Valid() const;
    DateRange Range() const { return {dtpFromDate->date(), dtpToDate->date()}; }

private:
    DateBox* dtpFromDate = Named<DateBox>(this, "dtpFromDate");
    DateBox* dtpToDate = Named<DateBox>(this, "dtpToDate");
};

// Chooses bills by period or by number, by destination and by vehicle. Its window lays it out in one of two
// ways.
class FilterPanel : public Frame {
public:
    explicit FilterPanel(const Database& year);

    // One row below the other, with the window's own rows before and after the two lists.
    void Lay_Out_Tall(std::initializer_list<FieldRow> before_lists,
                      std::initializer_list<FieldRow> after_lists);
    // The two ranges side by side, and the window's buttons beside the lists.
    void Lay_Out_Wide(QLayout* buttons);

    // Shows its message and returns false when no report may be made of the choice.
    bool Is_Valid_Filter() const;
    BillFilter Filter() const;

private:
    TextBox* Bill_No_Box(const QString& name);
    QLayout* Bill_No_Range() const;
    bool Is_Valid_Bill_No_Range() const;
    void Show_Mode();

    QRadioButton* optBillDate = Named<QRadioButton>(this, "optBillDate", "Bill Date:");
    DateRangeBox* dates = Named<DateRangeBox>(this, "dates");
    QRadioButton* optBillNo = Named<QRadioButton>(this, "optBillNo", "Bill No.:");
    TextBox* txtFromBill = Bill_No_Box("txtFromBill");
    TextBox* txtToBill = Bill_No_Box("txtToBill");
    ComboBox* cboDestination = Named<ComboBox>(this, "cboDestination");
    ComboBox* cboVehicleRegNo = Named<ComboBox>(this, "cboVehicleRegNo");
};

} // namespace corvanel
