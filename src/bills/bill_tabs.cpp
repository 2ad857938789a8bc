#include "bills/bill_tabs.h"

#include "bills/row_checks.h"
#include "bills/trip_pricing.h"
#include "data/general_settings.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/error_report.h"

namespace corvanel {

BillTabs::BillTabs(Database year, BillContext* context) : year(std::move(year)), context(context)
{
    addTab(sprBill, "Bill Details");
    addTab(sprTollgate, "Tollgate Details");
    addTab(sprHalting, "Halting Deails");
    addTab(sprOther, "Other Details");
    addTab(sprAttach, "Attachments");
    // The window is widened to show every tab whole, in any font.
    tabBar()->setUsesScrollButtons(false);
    tabBar()->setElideMode(Qt::ElideNone);
    // Few enough that the window fits the height of a laptop screen at 125%; a larger screen shows more.
    sprBill->setMinimumHeight(sprBill->Height_For_Rows(5));

    for (const BillTab tab : {BillTab::Trips, BillTab::Tolls, BillTab::Halts, BillTab::OtherTrips})
        connect(Grid_Of(tab), &BillGrid::Amounts_Changed, this, [this, tab] { Report_Amounts(tab); });
    connect(this, &QTabWidget::currentChanged, this, &BillTabs::Commit_Edits);
}

BillGrid* BillTabs::Grid_Of(BillTab tab) const
{
    return static_cast<BillGrid*>(widget(static_cast<int>(tab)));
}

BillRows BillTabs::Rows_Shown() const
{
    return {sprBill->Trips(), sprTollgate->Tolls(), sprHalting->Halts(), sprOther->Trips(),
            sprAttach->Attachments()};
}

void BillTabs::Show(const BillRows& rows, qint64 bill_code)
{
    sprBill->Show(rows.trips);
    sprTollgate->Show(rows.tolls);
    sprHalting->Show(rows.halts);
    sprOther->Show(rows.other_trips);
    sprAttach->Show(rows.attachments, bill_code);
}

void BillTabs::Set_Locked(bool locked)
{
    for (Grid* grid : findChildren<Grid*>())
        grid->Set_Locked(locked);
}

void BillTabs::Commit_Edits()
{
    for (Grid* grid : findChildren<Grid*>())
        grid->Commit_Edit();
}

void BillTabs::Add_From_Route(const Route& route, bool as_return)
{
    Commit_Edits();
    const QString& name = as_return ? route.return_route : route.name;
    switch (Showing()) {
    case BillTab::Trips:
        Add_Trip(sprBill, route, as_return);
        break;
    case BillTab::OtherTrips:
        Add_Trip(sprOther, route, as_return);
        break;
    case BillTab::Tolls:
        sprTollgate->Add_Numbered({.route = name, .date = context->period_from});
        break;
    case BillTab::Halts:
        sprHalting->Add(name, context->period_from, General_Settings.Halting_RatePerHour);
        break;
    case BillTab::Attachments:
        break;
    }
}

void BillTabs::Add_Trip(TripGrid* grid, const Route& route, bool as_return)
{
    const bool own_trip = grid == sprBill;
    Trip trip{.date = own_trip ? grid->Get_Next_Trip_Date() : Today(), .is_return = as_return};
    if (as_return) {
        trip.route = route.return_route;
        trip.amount = route.return_amount;
    } else {
        trip.route = route.name;
        trip.kms = route.kms;
        trip.rate = route.per_kg ? route.rate_per_kg : route.rate_per_km;
        trip.standard = context->Vehicle_Std_Kgs;
        if (own_trip) {
            trip.cut_off = context->Vehicle_Cut_Off;
            trip.individual_kgs = context->Vehicle_Individual_Kgs;
            trip.per_kg = route.per_kg;
        }
    }
    grid->Add(own_trip ? Price_Trip(trip) : Price_Other_Trip(trip));
    Report_Amounts(Showing());
}

void BillTabs::Copy_ALL_From_Bill(bool on_new_bill)
{
    Commit_Edits();
    const auto add_blank_toll = [this](const Trip& trip) {
        sprTollgate->Add({.route = trip.route, .date = trip.date, .dc_no = trip.dc_no});
    };
    Copy("Copy_ALL_From_Bill", sprBill->Trips(), add_blank_toll, on_new_bill);
}

void BillTabs::Copy_SELECTED_From_Bill(bool on_new_bill)
{
    Commit_Edits();
    const auto add_route_tolls = [this](const Trip& trip) {
        std::vector<Tollgate> tollgates = Tollgates_On(year, trip.route);
        if (tollgates.empty())
            tollgates.emplace_back();
        QString route_on_first_row = trip.route;
        for (const Tollgate& tollgate : tollgates)
            sprTollgate->Add_Numbered({.route = std::exchange(route_on_first_row, {}),
                                       .date = trip.date,
                                       .dc_no = trip.dc_no,
                                       .tollgate = tollgate.name,
                                       .amount = tollgate.amount});
    };
    Copy("Copy_SELECTED_From_Bill", sprBill->Ticked_Trips(), add_route_tolls, on_new_bill);
}

void BillTabs::Copy(const QString& procedure, const std::vector<Trip>& trips,
                    const std::function<void(const Trip&)>& add_tolls, bool on_new_bill)
{
    const BillTab tab = Showing();
    if (tab == BillTab::Trips || tab == BillTab::Attachments)
        return;
    Guarded("Bill", procedure, [&] {
        for (const Trip& trip : trips) {
            if (!trip.date.isValid())
                throw Error(error_number::invalid_value,
                            "The trip on route " + trip.route + " has no valid date.");
            if (tab == BillTab::Tolls)
                add_tolls(trip);
            else if (tab == BillTab::Halts)
                sprHalting->Add(trip.route, trip.date, {});
            else
                sprOther->Add(Copy_As_Other_Trip(trip, context->Excess_Milk_Flag, on_new_bill));
        }
    });
    if (tab != BillTab::Halts)
        Report_Amounts(tab);
}

bool BillTabs::Is_Valid(const BillHeader& header)
{
    sprBill->Blank_Zero_Standards();
    sprOther->Blank_Zero_Standards();
    const auto fault = First_Row_Fault(Rows_Shown(), header);
    if (!fault)
        return sprAttach->Is_Valid([this] { Select(BillTab::Attachments); });

    BillGrid* grid = Grid_Of(fault->tab);
    Select(fault->tab);
    Show_Critical(fault->message);
    grid->setFocus();
    fault->of_date ? grid->Go_To_Date(fault->row) : grid->Go_To_Amount(fault->row);
    return false;
}

void BillTabs::Report_Amounts(BillTab tab)
{
    if (tab == BillTab::Tolls)
        sprTollgate->Calculate_Tollgate_Totals();
    emit Amounts_Changed(tab);
}

} // namespace corvanel
