/*
 * Edits the head of a bill and keeps the shared BillContext in step with it. The work is driven by
 * signals: choosing a vehicle, a vehicle type or a first date updates the context, while a
 * destination or search text refills the route list. Show, Clear and Show_First_Choices therefore
 * only set the widgets and let the connected handlers do the rest. A route picked from the list is
 * read again from the database before Route_Added is sent.
 */
#include "bills/header_panel.h"

#include "bills/bill_tables.h"
#include "common/form.h"
#include "common/keyboard.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/ui/figure_width.h"
#include "platform/ui/look.h"

namespace corvanel {

HeaderPanel::HeaderPanel(Database year, BillContext* context) : year(std::move(year)), context(context)
{
    Lay_Out();
    Enter_To_Tab({txtBillNo, dtpFromPeriod, dtpToPeriod, cboVehicleRegNo, cboDestination});

    // Wraps a member function so that it runs inside Guarded under the given procedure name. The
    // name and the handler are captured by value because the result is called long after this
    // constructor has returned.
    const auto guarded = [this](const QString& procedure, void (HeaderPanel::*handler)()) {
        return [this, procedure, handler] { Guarded("Bill", procedure, [&] { (this->*handler)(); }); };
    };
    const auto fill_routes = guarded("Fill_Route_List", &HeaderPanel::Fill_Route_List);
    connect(cboVehicleRegNo, &QComboBox::currentIndexChanged, this,
            guarded("cboVehicleRegNo", &HeaderPanel::Take_Vehicle));
    connect(cboVehicleType, &QComboBox::currentIndexChanged, this,
            guarded("cboVehicleType", &HeaderPanel::Take_Vehicle_Type));
    connect(cboDestination, &QComboBox::currentIndexChanged, this, fill_routes);
    connect(txtSearch, &QLineEdit::textChanged, this, fill_routes);
    // Enter fetches the list again even when the search text has not changed, which textChanged
    // alone would not do.
    On_Enter(txtSearch, fill_routes);
    // Captures the pointer, so the BillContext must live at least as long as this panel can change
    // its date.
    connect(dtpFromPeriod, &QDateEdit::dateChanged, this,
            [context](QDate date) { context->period_from = date; });
    connect(sprRoute, &Grid::Button_Clicked, this,
            [this](int, int row) { Guarded("Bill", "sprRoute", [&] { Add_Route(row); }); });
    connect(cmdCopy_All, &QPushButton::clicked, this, &HeaderPanel::Copy_All_Clicked);
    connect(cmdCopy_Selected, &QPushButton::clicked, this, &HeaderPanel::Copy_Selected_Clicked);

    // The connections above react only to changes, so the starting date has to be copied by hand.
    // The call after it gives the excess milk flag and its label their first values in the same
    // way.
    context->period_from = dtpFromPeriod->date();
    Take_Vehicle_Type();
}

void HeaderPanel::Lay_Out()
{
    txtSearch->setToolTip("Press 'Enter' Kye for Find/Search");
    Set_Bold(txtBillNo);
    Fit_Width_To(txtBillNo, Widest_Figure(txtBillNo->fontMetrics(), bill_no_digits));
    Set_Text_Colour(lblExcessMilk, colour::red);
    picCancel->hide();
    sprRoute->setFixedHeight(sprRoute->Height_For_Rows(5));

    QLayout* fields = Stack({
        Line({Captioned("Bill No.", txtBillNo),
              Captioned("Bill Period From Date", dtpFromPeriod),
              Captioned("Bill Period To Date", dtpToPeriod),
              {Captioned("Vehicle Reg. No.", cboVehicleRegNo), 1}}),
        Line({{Captioned("Destination", cboDestination), 5},
              {Captioned("Vehicle Type (affects Excess Milk)", cboVehicleType), 4}}),
        Line({picCancel, Stretch, Stack({lblExcessMilk, Stretch})}),
    });
    QLayout* routes = Stack({Line({"Find-> Destination:", txtSearch}), sprRoute});
    setLayout(Line({{fields, 1}, routes, Stack({Stretch, cmdCopy_All, cmdCopy_Selected})}));
    layout()->setContentsMargins({});
    layout()->setSpacing(12);
    fields->setSpacing(8);
    routes->setSpacing(4);
}

// A list without a choice yields code 0, so this can be called at any point of an entry; it is
// Is_Valid that insists on real choices.
BillHeader HeaderPanel::Header() const
{
    return {.bill_no = Read_Whole(txtBillNo->text()),
            .from = dtpFromPeriod->date(),
            .to = dtpToPeriod->date(),
            .vehicle_code = cboVehicleRegNo->Code().value_or(0),
            .destination_code = cboDestination->Code().value_or(0),
            .vehicle_type_code = cboVehicleType->Code().value_or(0)};
}

// A combo box signals only when its index differs. Without the Clear, a second bill with the same
// vehicle would leave the index where it was, and Take_Vehicle would not run.
void HeaderPanel::Show(const BillHeader& header)
{
    // Choosing anew makes each list take the figures and routes of its record as they are now.
    Clear();
    txtBillNo->setText(QString::number(header.bill_no));
    dtpFromPeriod->setDate(header.from);
    dtpToPeriod->setDate(header.to);
    cboVehicleRegNo->Select_Code(header.vehicle_code);
    cboDestination->Select_Code(header.destination_code);
    cboVehicleType->Select_Code(header.vehicle_type_code);
}

// Index -1 means no choice. A list that had one signals the change, so its handler resets the
// vehicle figures, the excess milk flag or the route list.
void HeaderPanel::Clear()
{
    txtBillNo->clear();
    dtpFromPeriod->setDate(Today());
    dtpToPeriod->setDate(Today());
    for (ComboBox* list : {cboVehicleRegNo, cboDestination, cboVehicleType})
        list->setCurrentIndex(-1);
}

void HeaderPanel::Show_First_Choices()
{
    for (ComboBox* list : {cboVehicleRegNo, cboDestination, cboVehicleType})
        list->setCurrentIndex(0);
    // Must follow the loop, because choosing the first destination may just have filled the route
    // list.
    sprRoute->Clear();
}

void HeaderPanel::Propose_Bill_No(qint64 bill_no)
{
    txtBillNo->setText(QString::number(bill_no));
}

bool HeaderPanel::Is_Valid(qint64 bill_code)
{
    const BillHeader header = Header();
    if (header.bill_no <= 0)
        return Refuse("Invalid Bill No.", txtBillNo);
    if (!cboVehicleRegNo->Confirm_Choice())
        return Refuse("Select Vehicle Reg. No.", cboVehicleRegNo);
    if (!cboDestination->Confirm_Choice())
        return Refuse("Select Destination Name", cboDestination);
    if (!cboVehicleType->Confirm_Choice())
        return Refuse("Select Vehicle Type", cboVehicleType);
    if (Is_Bill_No_Used(year, header.bill_no, bill_code))
        return Refuse("Bill No. already used.", txtBillNo);
    // Equal dates pass, so a period of a single day is accepted.
    if (header.to < header.from)
        return Refuse("To-Date should be greater than From-Date", dtpToPeriod);
    return true;
}

void HeaderPanel::Take_Vehicle()
{
    const auto vehicle = cboVehicleRegNo->Chosen_Record();
    // Without a vehicle the figures fall back to 0 and the flag to false, so nothing of the
    // previous vehicle stays in the context.
    context->Vehicle_Std_Kgs = vehicle ? (*vehicle)["StdKgsPerLoad"].Whole() : 0;
    context->Vehicle_Cut_Off = vehicle ? (*vehicle)["Cut_Off_Excess_Milk"].Whole() : 0;
    context->Vehicle_Individual_Kgs =
        vehicle && (*vehicle)["IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs"].Flag();
}

void HeaderPanel::Take_Vehicle_Type()
{
    const auto type = cboVehicleType->Chosen_Record();
    // With no type chosen, excess milk counts as included.
    context->Excess_Milk_Flag = !type || (*type)["ExcessMilk"].Flag();
    lblExcessMilk->setText(context->Excess_Milk_Flag ? "(Total Incldues Excess Milk Value)"
                                                     : "(Total Excludues Excess Milk Value)");
}

std::vector<Route> HeaderPanel::Routes_Listed_Now() const
{
    const auto destination = cboDestination->Code();
    // Without a destination the list is empty and the database is not asked.
    return destination ? Routes_To(year, *destination, txtSearch->text()) : std::vector<Route>{};
}

void HeaderPanel::Fill_Route_List()
{
    // Emptied before the query, so that if the query throws, the routes of the former destination
    // are not left on show.
    sprRoute->Clear();
    sprRoute->Show(Routes_Listed_Now());
}

void HeaderPanel::Refresh_Routes()
{
    std::vector<Route> routes = Routes_Listed_Now();
    // Compares every field of every route, so a changed rate is noticed as well as an added or
    // deleted route. When nothing differs, the grid and its active cell are left untouched.
    if (routes == sprRoute->Routes_Shown())
        return;
    const int column = sprRoute->Active_Column();
    const int row = sprRoute->Active_Row();
    sprRoute->Show(std::move(routes));
    // The active cell is restored by position, not by route. If row 7 was active and the new list
    // has 5 rows, it is not restored.
    if (row >= 1 && row <= sprRoute->Row_Count())
        sprRoute->Set_Active_Cell(column, row);
}

// A trip is priced with the figures that the list shows, or not at all.
void HeaderPanel::Add_Route(int row)
{
    // Refers into the grid's own list, which Fill_Route_List replaces; it must not be used after
    // that call, nor may a receiver of Route_Added refill the list while it still needs the route.
    const Route& shown = sprRoute->Route_Of(row);
    // A deleted route gives an empty optional, which equals no route, so deletion and change both
    // lead to the refusal below.
    if (Find_Route(year, Header().destination_code, shown.code) == shown) {
        emit Route_Added(shown, sprRoute->Is_Return(row));
        return;
    }
    Fill_Route_List();
    Refuse("This route has been changed or deleted. Please select it from the new list.", sprRoute);
}

} // namespace corvanel
