/*
 * Displays a bill's totals, the ticks for amounts received and the remarks. The figures live in
 * `totals`, and the labels only mirror it: Show copies in the stored figures, Recalculate works
 * them out again for one tab's rows, and both then write the labels through Show_Totals_Of. The
 * ticks and remarks have no such copy and are read straight from their controls.
 */
#include "bills/totals_panel.h"

#include "bills/bill_totals.h"
#include "platform/formats.h"
#include "platform/ui/figure_width.h"
#include "platform/ui/layouts.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

// The tick box takes the place of a caption above the figure, so one control both names the amount
// and says whether it has been received.
QLayout* Under(QCheckBox* cleared, ValueLabel* total)
{
    cleared->setToolTip("Ticked when this amount has been received");
    cleared->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QLayout* stack = Stack({{cleared, 1}, total});
    stack->setSpacing(2);
    return stack;
}

} // namespace

// The tick boxes and the remarks are created by their member initializers, so they exist by the
// time the body lays everything out. The grand total gets room for one digit more than the other
// amounts, but for no decimals.
TotalsPanel::TotalsPanel()
    : lblTotalKms(Total_Label("lblTotalKms", colour::blue, kms_digits, 0)),
      lblTotal_Bill(Total_Label("lblTotal_Bill", colour::blue)),
      lblTotal_Bill_Tollgate_Amount(Total_Label("lblTotal_Bill_Tollgate_Amount", colour::magenta)),
      lblTotal_Bill_BillTollgate_Amount(Total_Label("lblTotal_Bill_BillTollgate_Amount", colour::red)),
      lblTotal_Tollgate(Total_Label("lblTotal_Tollgate", colour::blue)),
      lblTotal_Halting(Total_Label("lblTotal_Halting", colour::blue)),
      lblTotal_Other(Total_Label("lblTotal_Other", colour::blue)),
      lblGrandTotal(Total_Label("lblGrandTotal", colour::magenta, amount_digits + 1, 0))
{
    setLayout(Line({Captioned("Total Kms.:", lblTotalKms),
                    Under(chkIsBillAmtCleared, lblTotal_Bill),
                    Captioned("Bill Tollgate Amount:", lblTotal_Bill_Tollgate_Amount),
                    Captioned("Total of Bill & Tollgate:", lblTotal_Bill_BillTollgate_Amount),
                    Under(chkIsTollgateAmtCleared, lblTotal_Tollgate),
                    Under(chkIsHaltingAmtCleared, lblTotal_Halting),
                    Under(chkIsOtherAmtCleared, lblTotal_Other),
                    Captioned("Grand Total:", lblGrandTotal),
                    "Remarks:",
                    {txtRemarks, 1}}));
    layout()->setContentsMargins(8, 4, 8, 6);
    layout()->setSpacing(8);
    // In a large font the totals would leave the remarks a few characters a line.
    constexpr int remarks_line = 25;
    txtRemarks->setMinimumWidth(txtRemarks->fontMetrics().averageCharWidth() * remarks_line);
    // In view mode the box cannot be scrolled.
    connect(txtRemarks, &QPlainTextEdit::textChanged, this,
            [this] { txtRemarks->setToolTip(Plain_Tool_Tip(txtRemarks->text())); });
}

void TotalsPanel::Clear()
{
    // Without this the next Recalculate would start from the previous bill's figures.
    totals = {};
    for (ValueLabel* label :
         {lblTotalKms, lblTotal_Bill, lblTotal_Bill_Tollgate_Amount, lblTotal_Bill_BillTollgate_Amount,
          lblTotal_Tollgate, lblTotal_Halting, lblTotal_Other, lblGrandTotal})
        label->clear();
    // Finds the tick boxes by type, so one added to the panel later is cleared too.
    for (QCheckBox* cleared : findChildren<QCheckBox*>())
        cleared->setChecked(false);
    txtRemarks->clear();
}

void TotalsPanel::Show(const Bill& bill)
{
    totals = bill.totals;
    // The totals are shown as stored, not summed from the rows. Each call writes its own tab's
    // labels and the grand total, so all four tabs are needed.
    for (const BillTab tab : {BillTab::Trips, BillTab::Tolls, BillTab::Halts, BillTab::OtherTrips})
        Show_Totals_Of(tab, "");
    chkIsBillAmtCleared->setChecked(bill.cleared.trips);
    chkIsTollgateAmtCleared->setChecked(bill.cleared.tollgate);
    chkIsHaltingAmtCleared->setChecked(bill.cleared.halting);
    chkIsOtherAmtCleared->setChecked(bill.cleared.other);
    txtRemarks->setText(bill.remarks);
}

void TotalsPanel::Recalculate(BillTab tab, const BillRows& rows)
{
    // The old totals go in as well, since `rows` is summed for one tab and the grand total needs
    // the amounts of the others.
    totals = Calculate_Totals(totals, tab, rows);
    Show_Totals_Of(tab, " ");
}

ClearedAmounts TotalsPanel::Cleared() const
{
    // Filled by position, in the order trips, tollgate, halting, other.
    return {chkIsBillAmtCleared->isChecked(), chkIsTollgateAmtCleared->isChecked(),
            chkIsHaltingAmtCleared->isChecked(), chkIsOtherAmtCleared->isChecked()};
}

ValueLabel* TotalsPanel::Total_Label(const QString& name, const QColor& text_colour, int digits, int decimals)
{
    auto* label = Named<ValueLabel>(this, name, Qt::AlignRight);
    Set_Bold(label);
    Set_Text_Colour(label, text_colour);
    Set_Back_Colour(label, colour::window);
    // Fixed, so that a new figure does not have the whole window laid out again, unless it is wider still.
    label->setFixedSize(0, 24);
    // Measured after the font is made bold, as bold figures can be wider. The extra blank leaves
    // room for the suffix that Recalculate adds. Clearing then removes the text and leaves the
    // width.
    label->setText(Widest_Figure(label->fontMetrics(), digits, decimals) + ' ');
    Widen_To_Text(label);
    label->clear();
    return label;
}

void TotalsPanel::Show_Totals_Of(BillTab tab, const QString& suffix)
{
    const auto show = [&](ValueLabel* label, Currency total) {
        label->setText(Format_Amount(total) + suffix);
        Widen_To_Text(label);
    };
    if (tab == BillTab::Trips) {
        lblTotalKms->setText(QString::number(totals.kms));
        Widen_To_Text(lblTotalKms);
        show(lblTotal_Bill, totals.trips);
        show(lblTotal_Bill_Tollgate_Amount, totals.trip_tolls);
        show(lblTotal_Bill_BillTollgate_Amount, totals.trips_with_tolls);
    } else if (tab == BillTab::Tolls) {
        show(lblTotal_Tollgate, totals.tollgate);
    } else if (tab == BillTab::Halts) {
        show(lblTotal_Halting, totals.halting);
    } else {
        show(lblTotal_Other, totals.other);
    }
    // A change in one tab alters the grand total too, so it is written whichever branch ran.
    lblGrandTotal->setText(Format_Plain(totals.grand));
    Widen_To_Text(lblGrandTotal);
}

} // namespace corvanel
