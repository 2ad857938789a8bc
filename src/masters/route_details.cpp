#include "masters/route_details.h"

#include "common/keyboard.h"
#include "platform/error_report.h"
#include "platform/formats.h"
#include "platform/ui/look.h"

#include <QButtonGroup>

namespace corvanel {
namespace {

Currency Amount_In(const TextBox* box)
{
    return Read_Amount(box->text()).Rounded(2, Rounding::HalfAwayFromZero);
}

void Rewrite_As_Amount(TextBox* box)
{
    box->setText(Format_Amount(Amount_In(box)));
}

} // namespace

frmRouteDetails::frmRouteDetails()
    : MasterForm("frmRouteDetails", "Route Details", "RouteDetails",
                 {.save_question = "Save Route Details?",
                  .delete_questions = {"Delete Route Details?", "Are you sure?"},
                  .first_message = "First Route Details",
                  .last_message = "Last Route Details"})
{
    Lay_Out();
    auto* rate_types = new QButtonGroup(this);
    rate_types->addButton(optRatePerKM);
    rate_types->addButton(optRatePerKG);
    Enter_To_Tab({optRatePerKG});
    for (TextBox* box : {txtRatePerKM, txtReturnAmount}) {
        On_Focus(box, [box](bool got_focus) {
            if (!got_focus)
                Rewrite_As_Amount(box);
        });
    }
    On(sprTollgate, &Grid::Cell_Changed, [this](int, int row) { sprTollgate->Show_Entry(row); });
    On_Click(cmdMove_Up, [this] { sprTollgate->Move_Active_Row(-1); });
    On_Click(cmdMove_Down, [this] { sprTollgate->Move_Active_Row(1); });
    Open();
}

void frmRouteDetails::Lay_Out()
{
    for (TextBox* box : {txtTotalKms, txtRatePerKM, txtRatePerKG, txtReturnAmount})
        box->setFixedWidth(96);
    cmdMove_Up->setIcon(Picture("move_up"));
    cmdMove_Down->setIcon(Picture("move_down"));
    fraDetails->setLayout(Field_Rows({
        {"Route Name:", txtName},
        {"Return Route:", txtReturnRoute},
        {"", Line({Captioned("Total Kms", txtTotalKms), Captioned("Rate Per KM", txtRatePerKM),
                   Captioned("Rate Per KG", txtRatePerKG), Captioned("Return Amount", txtReturnAmount)})},
        {"Default:", Line({optRatePerKM, optRatePerKG, Stretch})},
        {"Destination:", cboDestination},
    }));
    sprTollgate->setMinimumHeight(sprTollgate->Height_For_Rows(7));
    // Tab goes through every row of the grid first, so the moves of a row are reached with F6.
    Set_Text_Colour(lblKeys, colour::hint);
    setLayout(Stack({Line({fraDetails, Stack({sprTollgate, lblKeys}),
                           Stack({Stretch, cmdMove_Up, cmdMove_Down, Stretch})}),
                     Line({Navigation_Bar(), Stretch, Command_Bar()})}));
}

void frmRouteDetails::Clear_Details()
{
    txtReturnRoute->clear();
    txtTotalKms->setText("0");
    for (TextBox* box : {txtRatePerKM, txtRatePerKG, txtReturnAmount})
        box->setText(".00");
    optRatePerKM->setChecked(true);
    sprTollgate->Clear();
}

void frmRouteDetails::Fill_Details(const Row& record)
{
    const RouteRecord route = Load_Route(record);
    txtReturnRoute->setText(route.return_route);
    txtTotalKms->setText(QString::number(route.total_kms));
    txtRatePerKM->setText(Format_Amount(route.rate_per_km));
    txtRatePerKG->setText(Format_Amount(route.rate_per_kg));
    txtReturnAmount->setText(Format_Amount(route.return_amount));
    (route.per_kg ? optRatePerKG : optRatePerKM)->setChecked(true);
    cboDestination->Select_Code(route.destination_code);
    Fill_Tollgates(route.code);
}

// The tollgates read before a failure stay on show.
void frmRouteDetails::Fill_Tollgates(qint64 route_code)
{
    sprTollgate->Clear();
    try {
        Load_Tollgates(Source(), route_code,
                       [this](const RouteTollgate& tollgate) { sprTollgate->Add(tollgate); });
    } catch (const std::exception& failure) {
        Show_Error_Message(windowTitle(), "FillFields_Details", Error::From(failure));
        throw PartlyRead();
    }
}

Fields frmRouteDetails::Details() const
{
    return Route_Details(Shown_Route());
}

RouteRecord frmRouteDetails::Shown_Route() const
{
    return {.code = lblCode->Code(),
            .name = txtName->text(),
            .return_route = txtReturnRoute->text(),
            .total_kms = Read_Whole(txtTotalKms->text()),
            .rate_per_km = Amount_In(txtRatePerKM),
            .rate_per_kg = Amount_In(txtRatePerKG),
            .return_amount = Amount_In(txtReturnAmount),
            .destination_code = cboDestination->Code().value_or(0),
            .per_kg = optRatePerKG->isChecked(),
            .tollgates = sprTollgate->Tollgates()};
}

bool frmRouteDetails::Is_Valid()
{
    sprTollgate->Commit_Edit();
    const bool has_return_route = !txtReturnRoute->Trim_Text().isEmpty();
    Rewrite_As_Amount(txtRatePerKM);
    Rewrite_As_Amount(txtReturnAmount);
    if (!Is_Name_Given() || !Is_Name_Free("Route Name already used."))
        return false;

    const bool has_return_amount = Amount_In(txtReturnAmount).Is_Positive();
    if (has_return_amount && !has_return_route)
        return Refuse("Return route should not be empty", txtReturnRoute);
    if (has_return_route && !has_return_amount)
        return Refuse("Invalid Return Amount", txtReturnAmount);
    if (!cboDestination->Confirm_Choice())
        return Refuse("Select Destination", cboDestination);
    if (const int row = sprTollgate->First_Stale_Row()) {
        sprTollgate->Refresh_List();
        sprTollgate->Set_Active_Cell(1, row);
        return Refuse(QString("Select Tollgate in Row no. %1\nThe list of tollgates has changed.").arg(row),
                      sprTollgate);
    }
    return true;
}

void frmRouteDetails::SaveFields()
{
    Save_Route(Source(), Shown_Route(), [this] { MasterForm::SaveFields(); });
}

void frmRouteDetails::Delete_Record()
{
    Delete_Route(Source(), lblCode->Code(), [this] { records.Delete(); });
}

void frmRouteDetails::Begin_Entry()
{
    // Saving the figures shown would take back a batch edit made since.
    if (!Is_New_Record) {
        try {
            Fill_Details(records.Current());
        } catch (const PartlyRead&) {
            Cancel();
            return;
        }
    }
    sprTollgate->Add_Blank_Row();
    MasterForm::Begin_Entry();
}

void frmRouteDetails::Set_Edit_Mode()
{
    MasterForm::Set_Edit_Mode();
    sprTollgate->Set_Locked(false);
    cmdMove_Up->setEnabled(true);
    cmdMove_Down->setEnabled(true);
}

void frmRouteDetails::Set_View_Mode()
{
    MasterForm::Set_View_Mode();
    sprTollgate->Set_Locked(true);
    cmdMove_Up->setEnabled(false);
    cmdMove_Down->setEnabled(false);
}

} // namespace corvanel
