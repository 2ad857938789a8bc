#pragma once

#include "bills/bill.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_box.h"

#include <QCheckBox>

namespace corvanel {

// The foot of a bill: its totals, which of them are cleared, and the remarks.
class TotalsPanel : public Frame {
public:
    TotalsPanel();

    void Clear();
    void Show(const Bill& bill);
    // Sums one tab's rows, and the grand total.
    void Recalculate(BillTab tab, const BillRows& rows);

    const BillTotals& Totals() const { return totals; }
    ClearedAmounts Cleared() const;
    QString Trim_Remarks() { return txtRemarks->Trim_Text(); }

private:
    // Wide enough for the largest figure that a bill is likely to have; a larger one widens it.
    static constexpr int kms_digits = 8;
    static constexpr int amount_digits = 9;
    ValueLabel* Total_Label(const QString& name, const QColor& text_colour, int digits = amount_digits,
                            int decimals = 2);
    void Show_Totals_Of(BillTab tab, const QString& suffix);

    BillTotals totals;
    ValueLabel* lblTotalKms;
    ValueLabel* lblTotal_Bill;
    ValueLabel* lblTotal_Bill_Tollgate_Amount;
    ValueLabel* lblTotal_Bill_BillTollgate_Amount;
    ValueLabel* lblTotal_Tollgate;
    ValueLabel* lblTotal_Halting;
    ValueLabel* lblTotal_Other;
    ValueLabel* lblGrandTotal;
    QCheckBox* chkIsBillAmtCleared = Named<QCheckBox>(this, "chkIsBillAmtCleared", "Bill Amt");
    QCheckBox* chkIsTollgateAmtCleared = Named<QCheckBox>(this, "chkIsTollgateAmtCleared", "Tollgate Amt");
    QCheckBox* chkIsHaltingAmtCleared = Named<QCheckBox>(this, "chkIsHaltingAmtCleared", "Halting Amt");
    QCheckBox* chkIsOtherAmtCleared = Named<QCheckBox>(this, "chkIsOtherAmtCleared", "Other Amt");
    MemoBox* txtRemarks = Named<MemoBox>(this, "txtRemarks", InputRule{.max_length = 250}, 3);
};

} // namespace corvanel
