#include "bills/bill_window.h"

#include "bills/bill_tables.h"
#include "data/in_use.h"
#include "data/procedures.h"
#include "platform/ui/look.h"

#include <QShortcut>

namespace corvanel {
namespace {

QString Print_File_For(BillTab tab)
{
    switch (tab) {
    case BillTab::Tolls:
        return "Tollgate With Name";
    case BillTab::Halts:
        return "Halting";
    case BillTab::OtherTrips:
        return "Others";
    default:
        return "Bill With Excess Column";
    }
}

} // namespace

frmBill::frmBill()
    : RecordForm("frmBill", "Bill", Recordset(Open_Database(), "Bill", "Code"),
                 {.save_question = "Save Bill Details?",
                  .first_message = "First Bill Details",
                  .last_message = "Last Bill Details"})
{
    cmdDelete->setObjectName("cmdDeleteRecall");
    Lay_Out();
    Add_Shortcuts();

    On(fraHeader, &HeaderPanel::Route_Added,
       [this](const Route& route, bool as_return) { SSTabBill->Add_From_Route(route, as_return); });
    On(fraHeader, &HeaderPanel::Copy_All_Clicked, [this] { SSTabBill->Copy_ALL_From_Bill(Is_New_Record); });
    On(fraHeader, &HeaderPanel::Copy_Selected_Clicked,
       [this] { SSTabBill->Copy_SELECTED_From_Bill(Is_New_Record); });
    On(SSTabBill, &BillTabs::Amounts_Changed, [this](BillTab tab) { Refresh_Totals(tab); });
    On(SSTabBill, &QTabWidget::currentChanged,
       [this] { cboFilePrint->setCurrentText(Print_File_For(SSTabBill->Showing())); });
    On_Click(cmdPrint, [this] { Print(); });

    records.Move_Last();
    Open();
    if (records.Is_Empty())
        fraHeader->Show_First_Choices();
}

void frmBill::Lay_Out()
{
    auto* lblKeys = new Label(
        "F7: route list     F8: rows     F6: leave the rows     Space: press, tick     Ctrl+PgUp / PgDn: tab ");
    Set_Text_Colour(lblKeys, colour::hint);
    SSTabBill->setCornerWidget(lblKeys);
    cmdPrint->setIcon(Picture("print"));
    fraDetails->setLayout(Stack({fraHeader}));
    fraDetails->layout()->setContentsMargins(8, 6, 8, 6);

    setLayout(Stack({fraDetails,
                     {SSTabBill, 1},
                     fraTotals,
                     Line({Navigation_Bar(), Stretch, Command_Bar(), Stretch, "Print File:", cboFilePrint,
                           "Print Type:", cboBillType, cmdPrint})}));
    layout()->setContentsMargins(6, 6, 6, 6);
    layout()->setSpacing(5);
}

void frmBill::Add_Shortcuts()
{
    const auto add = [this](QKeyCombination key, const std::function<void()>& action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    const auto turn_tab = [this](int by) {
        SSTabBill->Commit_Edits();
        SSTabBill->setCurrentIndex((SSTabBill->currentIndex() + by + SSTabBill->count()) %
                                   SSTabBill->count());
    };
    add(Qt::Key_F7, [this] { fraHeader->Focus_Routes(); });
    add(Qt::Key_F8, [this] { SSTabBill->currentWidget()->setFocus(Qt::TabFocusReason); });
    add(Qt::CTRL | Qt::Key_PageUp, [=] { turn_tab(-1); });
    add(Qt::CTRL | Qt::Key_PageDown, [=] { turn_tab(1); });
}

// A route may have been changed in another window meanwhile.
void frmBill::Activated()
{
    Guarded("Bill", "Fill_Route_List", [this] { fraHeader->Refresh_Routes(); });
    RecordForm::Activated();
}

void frmBill::ClearFields()
{
    fraHeader->Clear();
    SSTabBill->Show({}, 0);
    fraTotals->Clear();
    unsummed.clear();
    Show_Cancelled(false);
}

void frmBill::FillFields(const Row& record)
{
    const Bill bill = Load_Bill(Source(), record);
    lblCode->Set_Code(bill.code);
    fraHeader->Show(bill.header);
    SSTabBill->Show(bill.rows, bill.code);
    fraTotals->Show(bill);
    unsummed.clear();
    Show_Cancelled(bill.cancelled);
}

void frmBill::Report_Load_Failure(const Error& error)
{
    Show_Error_Message("Bill", "FillFileds", error, Current_SQL());
}

void frmBill::Begin_Entry()
{
    SSTabBill->Attachment_Grid()->Add_Empty_Row();
    fraHeader->Focus_Bill_No();
    if (Is_New_Record) {
        SSTabBill->Select(BillTab::Trips);
        fraHeader->Propose_Bill_No(Get_Next_Code("BillNo", "Bill"));
    }
}

bool frmBill::Is_Valid()
{
    SSTabBill->Commit_Edits();
    fraTotals->Trim_Remarks();
    while (!unsummed.empty())
        Refresh_Totals(*unsummed.begin());
    return fraHeader->Is_Valid(lblCode->Code()) && SSTabBill->Is_Valid(fraHeader->Header());
}

void frmBill::SaveFields()
{
    const Bill bill{.code = lblCode->Code(),
                    .header = fraHeader->Header(),
                    .totals = fraTotals->Totals(),
                    .cleared = fraTotals->Cleared(),
                    .remarks = fraTotals->Trim_Remarks(),
                    .rows = SSTabBill->Rows_Shown()};
    Save_Bill(Source(), bill, [this](const Fields& fields) { Store(fields); });
}

// The save has renumbered the stored files.
void frmBill::After_Save()
{
    const qint64 code = lblCode->Code();
    const auto reload = [&] {
        SSTabBill->Attachment_Grid()->Show(FillFileds_Attachments(Source(), code), code);
    };
    if (!Guarded("Bill", "FillFileds_Attachments", reload, Query::Shown))
        Show_Record();
}

void frmBill::Delete()
{
    const bool cancels = !fraHeader->Shows_Cancelled();
    if (cancels && Is_Master_Code_Used("Bill", lblCode->Code(), {"BillDetails"}))
        return;
    if (!Ask(cancels ? "Delete Bill?" : "Recall Bill?"))
        return;
    records.Update({{"Cancelled", cancels}});
    Show_Cancelled(cancels);
    Set_View_Mode();
}

void frmBill::Set_Edit_Mode()
{
    RecordForm::Set_Edit_Mode();
    fraTotals->setEnabled(true);
    SSTabBill->Set_Locked(false);
    Enable_Printing(false);
}

void frmBill::Set_View_Mode()
{
    RecordForm::Set_View_Mode();
    fraTotals->setEnabled(false);
    SSTabBill->Set_Locked(true);
    Enable_Printing(Is_Record_Shown());
    cmdEditCancel->setEnabled(Is_Record_Shown() && !fraHeader->Shows_Cancelled());
}

void frmBill::Refresh_Totals(BillTab tab)
{
    unsummed.insert(tab);
    fraTotals->Recalculate(tab, SSTabBill->Rows_Shown());
    unsummed.erase(tab);
}

void frmBill::Show_Cancelled(bool cancelled)
{
    fraHeader->Show_Cancelled(cancelled);
    cmdDelete->setText(cancelled ? "&Recall" : "&Delete");
}

void frmBill::Enable_Printing(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{cboFilePrint, cboBillType, cmdPrint})
        control->setEnabled(enabled);
}

void frmBill::Print()
{
    const BusyButton busy(cmdPrint);
    const BillHeader header = fraHeader->Header();
    const BillTotals& totals = fraTotals->Totals();
    const BillToPrint bill{.code = lblCode->Code(),
                           .period_from = header.from,
                           .period_to = header.to,
                           .cancelled = fraHeader->Shows_Cancelled(),
                           .trips = totals.trips,
                           .trips_with_tolls = totals.trips_with_tolls,
                           .tollgate = totals.tollgate,
                           .halting = totals.halting,
                           .other = totals.other,
                           .bill_no = header.bill_no};
    Guarded("Bill", "Print_Bill",
            [&] { Print_Bill(bill, cboFilePrint->currentText(), cboBillType->currentText()); });
}

} // namespace corvanel
