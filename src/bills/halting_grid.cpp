/*
 * Shows the halts of a bill as grid rows and reads them back as Halt values. Show and Add both
 * build their rows with Halt_Row, and Halt_At is the reverse path that Halts and On_Change use. A
 * change in a row is turned into a Halt, passed through Calculate_Halting_Duration, and the
 * results are written back into the same row. The cells themselves hold the data, so no separate
 * list of halts is kept.
 */
#include "bills/halting_grid.h"

#include "bills/halting_charge.h"
#include "data/general_settings.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

// Numbered from 1 in the order of the cells in Halt_Row and of the headings in the constructor; a
// column moved in one place must move in all three. The delete button comes last, as column 15,
// and has no name here.
enum HaltColumn {
    RouteName = 1,
    Date,
    InDate,
    InTime,
    OutDate,
    OutTime,
    StandardHours,
    StayDays,
    StayHours,
    ChargedDays,
    ChargedHours,
    DiffMinutes,
    Rate,
    Amount
};

GridRow Halt_Row(const Halt& halt)
{
    return {{
        Cell::Edit(halt.route, route_name_length),
        Cell::Date(halt.date),
        Cell::Date(halt.in_date).In(colour::blue),
        Cell::Time(halt.in_time),
        Cell::Date(halt.out_date).In(colour::red),
        Cell::Time(halt.out_time),
        Cell::Number(QString::number(halt.standard_hours), 100).Centred(),
        Cell::Static(halt.stay.in_days),
        Cell::Static(halt.stay.in_hours),
        Cell::Static(halt.charged.in_days).In(colour::magenta),
        Cell::Static(halt.charged.in_hours).In(colour::magenta),
        Cell::Static(QString::number(halt.diff_minutes)),
        Cell::Number(Format_Amount(halt.rate), 10'000, 2).Centred(),
        Cell::Number(Format_Amount(halt.amount), 10'000, 2),
        Cell::Button("X"),
    }};
}

} // namespace

HaltingGrid::HaltingGrid(const BillContext* context)
    : BillGrid({{"ROUTE", 200, true},
                {"DATE", 90},
                {"IN-DATE", 90},
                {"IN-TIME", 70},
                {"OUT-DATE", 90},
                {"OUT-TIME", 70},
                {"Std. Hours", 70},
                {"Duration Total (Day)", 125},
                {"Duration Total (Hour)"},
                {"Duration Halting (Day)", 135},
                {"Duration Halting (Hour)"},
                {"Diff. Min."},
                {"Rate/ hour", 72},
                {"AMOUNT", 100},
                {"DEL", 40}},
               1),
      context(context)
{
}

std::vector<Halt> HaltingGrid::Halts() const
{
    return Each_Row([this](int row) { return Halt_At(row); });
}

void HaltingGrid::Show(const std::vector<Halt>& halts)
{
    Show_Each(halts, Halt_Row);
}

void HaltingGrid::Add(const QString& route, QDate date, Currency rate)
{
    // Read once, so that in and out are the same moment: the stay is 0 minutes and nothing can be
    // charged until the user changes a date or time.
    const QTime now = Now().time();
    Append_Row(Halt_Row({.route = route,
                         .date = date,
                         .in_date = context->period_from,
                         .in_time = now,
                         .out_date = context->period_from,
                         .out_time = now,
                         .standard_hours = General_Settings.Halting_StandardHours,
                         .rate = rate}));
}

void HaltingGrid::On_Change(int column, int row)
{
    // A typed amount is left alone, but a later change in another column replaces it with the
    // calculated one. For example, in at 08:00 and out at 18:20 with 8 standard hours gives a stay
    // of 620 minutes, of which 140 are charged: 2 hours and 20 minutes, counted as 2.5 hours, or
    // 250 at a rate of 100.
    if (column != Amount) {
        const Halt halt = Calculate_Halting_Duration(Halt_At(row));
        Set_Text(StayDays, row, halt.stay.in_days);
        Set_Text(StayHours, row, halt.stay.in_hours);
        Set_Text(ChargedDays, row, halt.charged.in_days);
        Set_Text(ChargedHours, row, halt.charged.in_hours);
        Set_Text(Amount, row, Amount_Or_Blank(halt.amount));
    }
    // Sent for a typed amount too, since that alters the sum as much as a calculated one does.
    emit Amounts_Changed();
}

Halt HaltingGrid::Halt_At(int row) const
{
    // Durations and amount are taken from the cells as they stand, not calculated again, so an
    // amount the user typed reaches Halts unchanged.
    return {.route = Text(RouteName, row),
            .date = Date_At(Date, row),
            .in_date = Date_At(InDate, row),
            .in_time = Read_Time(Text(InTime, row)),
            .out_date = Date_At(OutDate, row),
            .out_time = Read_Time(Text(OutTime, row)),
            .standard_hours = Whole_At(StandardHours, row),
            .stay = {Text(StayDays, row), Text(StayHours, row)},
            .charged = {Text(ChargedDays, row), Text(ChargedHours, row)},
            .diff_minutes = Whole_At(DiffMinutes, row),
            .rate = Amount_At(Rate, row),
            .amount = Amount_At(Amount, row)};
}

} // namespace corvanel
