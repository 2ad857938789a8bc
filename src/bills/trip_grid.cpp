/*
 * Keeps a bill's trips, or its other trips, as grid rows that are also the working data. Trip_Row
 * and Return_Row lay a trip out in cells, and Trip_At reads them back. When a number is edited,
 * On_Change reads the row, has the pricing functions work it out again, writes the results into
 * the cells and signals Amounts_Changed. Whatever pricing needs to know of a trip must therefore
 * have a cell or, for a return, the row's tag.
 */
#include "bills/trip_grid.h"

#include "bills/trip_pricing.h"
#include "platform/formats.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

// Counted from 1, so a column's cell is at `column - 1`. The order must match Trip_Columns and the
// cells of Trip_Row. The last two hold flags for Trip_At and lie beyond the cells of Return_Row.
enum TripColumn {
    Tick = 1,
    RouteName,
    Date,
    DcNo,
    Kms,
    Rate,
    Amount,
    Milk,
    Standard,
    Excess,
    CutOff,
    CalculatedExcess,
    ExcessAmount,
    Total,
    TollgateAmount,
    Delete,
    PerKg,
    IndividualKgs
};

constexpr qint64 largest_figure = 999'999;

// The amounts hold nine digits of rupees, in the look's font.
std::vector<GridColumn> Trip_Columns(bool other_trips)
{
    // Both kinds of grid keep their columns in the same places, so that one set of column numbers
    // serves them. A column that the other trips lack gets a width of 0 or an empty definition.
    return {{"S", other_trips ? 0 : 26},
            {"ROUTE", 150, true},
            {"DATE", 80},
            {"DC NO.", 110},
            {"TOTAL KMS", 54},
            {"RATE / KM", 66},
            {"AMOUNT", 92},
            {"TOTAL MILK CARRIED", 68},
            {"STD. KGS.", 56},
            {"EXCESS MILK CARRIED", 66},
            {"CUT OFF EXCESS MILK", 64},
            {"CALCULATED EXCESS MILK", 86},
            {"AMOUNT OF EXCESS LOAD", 92},
            {"TOTAL AMOUNT", 92},
            other_trips ? GridColumn() : GridColumn{"Tollgate Amount", 60},
            {"DEL", 34},
            {"Cal.on Kgs"},
            {"Cal.On Individual Kgs."}};
}

// Also takes the flags `per_kg` and `individual_kgs`, which become 1 or 0; Trip_At compares them
// with 1.
Cell Figure(qint64 whole)
{
    return Cell::Static(QString::number(whole)).Right();
}

Cell Figure(Currency amount)
{
    return Cell::Static(Format_Amount(amount)).Right();
}

Cell Input(qint64 whole, qint64 maximum = largest_figure)
{
    return Cell::Number(QString::number(whole), maximum);
}

Cell Input(Currency amount)
{
    return Cell::Number(Format_Amount(amount), largest_figure, 2);
}

} // namespace

TripGrid::TripGrid(BillTab tab, BillContext* context)
    : BillGrid(Trip_Columns(tab == BillTab::OtherTrips), 3), other_trips(tab == BillTab::OtherTrips),
      context(context)
{
}

std::vector<Trip> TripGrid::Trips() const
{
    return Each_Row([this](int row) { return Trip_At(row); });
}

std::vector<Trip> TripGrid::Ticked_Trips() const
{
    std::vector<Trip> ticked;
    for (int row = 1; row <= Row_Count(); ++row)
        if (Whole_At(Tick, row) != 0)
            ticked.push_back(Trip_At(row));
    return ticked;
}

void TripGrid::Show(const std::vector<Trip>& trips)
{
    Show_Each(trips, [this](const Trip& trip) { return trip.is_return ? Return_Row(trip) : Trip_Row(trip); });
}

void TripGrid::Add(const Trip& trip)
{
    Append_Row(trip.is_return ? Return_Row(trip) : Trip_Row(trip));
}

QDate TripGrid::Get_Next_Trip_Date() const
{
    // Goes by the last row and not by the latest date: rows dated the 5th and then the 3rd give
    // the 4th.
    const QDate last = Row_Count() > 0 ? Date_At(Date, Row_Count()) : QDate();
    return last.isValid() ? last.addDays(1) : context->period_from;
}

void TripGrid::Blank_Zero_Standards()
{
    for (int row = 1; row <= Row_Count(); ++row)
        if (Whole_At(Standard, row) == 0)
            Set_Text(Standard, row, {});
}

void TripGrid::On_Change(int column, int row)
{
    // Text, dates and ticks play no part in the price, so only number cells go further.
    if (Cell_At(column, row).type != CellType::Number)
        return;
    const auto recalculate = other_trips ? Recalculate_Other_Trip : Recalculate_Trip;
    const Trip trip = recalculate(Trip_At(row), context->Excess_Milk_Flag);
    Set_Text(Amount, row, Format_Amount(trip.amount));
    Set_Text(Total, row, Format_Amount(trip.total));
    // A return has no cells for excess milk, so only its amount and total are refreshed.
    if (!trip.is_return) {
        Set_Text(Excess, row, QString::number(trip.excess));
        Set_Text(CalculatedExcess, row, QString::number(trip.calculated_excess));
        Set_Text(ExcessAmount, row, Format_Amount(trip.excess_amount));
        if (!other_trips)
            context->Vehicle_Individual_Kgs = trip.individual_kgs;
    }
    emit Amounts_Changed();
}

Trip TripGrid::Trip_At(int row) const
{
    return {.route = Text(RouteName, row),
            .date = Date_At(Date, row),
            .dc_no = Text(DcNo, row),
            .kms = Whole_At(Kms, row),
            .rate = Amount_At(Rate, row),
            .amount = Amount_At(Amount, row),
            .milk = Whole_At(Milk, row),
            .standard = Whole_At(Standard, row),
            .excess = Whole_At(Excess, row),
            .cut_off = Whole_At(CutOff, row),
            .calculated_excess = Whole_At(CalculatedExcess, row),
            .excess_amount = Amount_At(ExcessAmount, row),
            .total = Amount_At(Total, row),
            .tollgate_amount = Amount_At(TollgateAmount, row),
            .per_kg = Whole_At(PerKg, row) == 1,
            .individual_kgs = Whole_At(IndividualKgs, row) == 1,
            .is_return = Row_At(row).tag.toBool()};
}

GridRow TripGrid::Trip_Row(const Trip& trip) const
{
    // What On_Change works out is laid out as static figures, and what it works from as inputs. An
    // other trip without a standard load gets an empty number cell instead of a 0.
    GridRow row{{
        other_trips ? Cell() : Cell::Check(),
        Cell::Edit(trip.route, route_name_length).In(colour::blue),
        Cell::Date(trip.date),
        Cell::Edit(trip.dc_no, dc_no_length).In(colour::blue),
        Input(trip.kms, 99'999),
        Input(trip.rate),
        Figure(trip.amount).In(colour::blue),
        Input(trip.milk).In(colour::magenta),
        other_trips && trip.standard == 0 ? Cell::Number({}, largest_figure) : Input(trip.standard),
        Figure(trip.excess),
        other_trips ? Figure(trip.cut_off) : Input(trip.cut_off, 30'000),
        Figure(trip.calculated_excess),
        Figure(trip.excess_amount),
        Figure(trip.total).In(colour::blue),
        other_trips ? Cell() : Cell::Number(Format_Plain(trip.tollgate_amount), largest_figure),
        Cell::Button("X").In(colour::blue),
        Figure(trip.per_kg),
        Figure(trip.individual_kgs),
    }};
    // Runs after the cells are built and gives one colour to everything before the delete button:
    // blue for a trip paid by the kilogram, black otherwise.
    if (!other_trips)
        for (int column = Tick; column < Delete; ++column)
            row.cells[column - 1].colour = trip.per_kg ? colour::blue : colour::black;
    return row;
}

GridRow TripGrid::Return_Row(const Trip& trip) const
{
    // Ends at Delete, so the two flag columns get no cell. Trip_At reads the tag as `is_return`;
    // without it pricing would replace the amount typed here with one worked out from kilometres
    // and rate.
    GridRow row{.cells = std::vector<Cell>(Delete), .tag = true};
    const auto cell = [&row](TripColumn column) -> Cell& { return row.cells[column - 1]; };
    cell(Tick) = other_trips ? Cell() : Cell::Check();
    cell(RouteName) = Cell::Edit(trip.route, route_name_length).In(colour::red);
    cell(Date) = Cell::Date(trip.date);
    cell(DcNo) = Cell::Edit(trip.dc_no, dc_no_length).In(colour::red);
    cell(Amount) = Input(trip.amount).In(colour::red);
    cell(Milk) = Input(trip.milk).In(colour::magenta);
    cell(Total) = Figure(trip.total).In(colour::red);
    cell(Delete) = Cell::Button("X").In(colour::red);
    return row;
}

} // namespace corvanel
