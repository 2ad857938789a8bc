#include "shell/financial_year_view.h"

#include "common/workspace.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/schema_upgrade.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/desktop.h"
#include "platform/settings_store.h"
#include "platform/ui/look.h"
#include "shell/main_window.h"

namespace corvanel {

frmFinancialYearView::frmFinancialYearView()
    : Form("frmFinancialYearView", "Financial  Year"),
      years(Open_General_Database(), "FinancialYear", "OpeningYear")
{
    Lay_Out();
    On_Click(cmdPrevious, [this] { Move(years.Move_Previous(), "First Financial Year"); });
    On_Click(cmdNext, [this] { Move(years.Move_Next(), "Last Financial Year"); });
    On_Click(cmdSet, [this] { Set(); });

    for (Button* button : {cmdPrevious, cmdNext, cmdSet})
        button->setEnabled(!years.Is_Empty());
    if (years.Is_Empty())
        return;
    years.Find_First("YearCode", Get_Setting("Financial Year", "YearCode"));
    FillFields();
}

void frmFinancialYearView::Lay_Out()
{
    auto* fraYear = Named<Frame>(this, "fraYear");
    fraYear->setLayout(
        Field_Rows({{"Code :", lblCode}, {"From :", lblOpeningYear}, {"To :", lblClosingYear}}));
    QFont large = font();
    large.setPointSize(12);
    for (QLabel* label : fraYear->findChildren<QLabel*>()) {
        label->setFont(large);
        Set_Text_Colour(label, colour::blue);
    }
    for (ValueLabel* label : {lblCode, lblOpeningYear, lblClosingYear, lblRecPosition})
        Set_Back_Colour(label, colour::white);
    cmdPrevious->setFixedWidth(40);
    cmdNext->setFixedWidth(40);
    lblRecPosition->setMinimumWidth(60);
    cmdClose->setToolTip("Close");
    setLayout(Stack({fraYear, Line({cmdPrevious, lblRecPosition, cmdNext, cmdSet, cmdClose})}));
}

void frmFinancialYearView::FillFields()
{
    const Row year = years.Current();
    lblCode->setText(year["YearCode"].Text());
    lblOpeningYear->setText("01/04/" + year["OpeningYear"].Text());
    lblClosingYear->setText("31/03/" + year["ClosingYear"].Text());
    lblRecPosition->setText(QString("%1/%2").arg(years.Position()).arg(years.Count()));
}

void frmFinancialYearView::Move(bool moved, const QString& end_message)
{
    moved ? FillFields() : Show_Information(end_message);
}

void frmFinancialYearView::Set()
{
    if (!Is_All_Forms_Closed())
        return;
    const qint64 opening_year = years.Current()["OpeningYear"].Whole();
    if (QString::number(opening_year) == Current_Opening_Year) {
        Show_Information("You are already working in the same Financial Year");
        return;
    }
    if (!Is_Year_Database_Present(opening_year))
        return;

    Set_Working_Year(lblCode->text(), opening_year);
    Save_Year_Setting("Financial Year");
    Show_Information("Done");
    Show_Working_Year_In_Caption();
    Update_Database_Changes();
    close();
}

} // namespace corvanel
