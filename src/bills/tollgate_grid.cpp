/*
 * Lets the user enter a bill's tollgate rows and converts them to and from `Toll` values. Toll_Row
 * builds the cells and Tolls reads them back by the same column numbers. Edits arrive at the
 * overrides: a typed or picked amount ends in the signal Amounts_Changed, while a new serial
 * number has the group totals worked out again.
 */
#include "bills/tollgate_grid.h"

#include "bills/tollgate_groups.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

// Counted from 1 in the order of the constructor's columns and of the cells in Toll_Row; the three
// must change together.
enum TollColumn { Serial = 1, RouteName, Date, DcNo, Name, Amount, GroupTotal, Insert, Delete };

constexpr int serial_length = 9;

} // namespace

TollgateGrid::TollgateGrid(std::vector<Tollgate> listed, const BillContext* context)
    : BillGrid({{"SL.", 50},
                {"ROUTE", 240, true},
                {"DATE", 96},
                {"DC NO.", 130},
                {"TOLLGATE NAME", 320},
                {"AMOUNT", 100},
                {"TOTAL", 110},
                {"ADD", 50},
                {"DEL", 40}},
               1),
      tollgates(std::move(listed)), context(context)
{
    // Reads the member, as `listed` has been moved from. Each name gets the index of its tollgate,
    // which On_Pick relies on.
    for (const Tollgate& tollgate : tollgates)
        Tollgate_Names_List << tollgate.name;
}

std::vector<Toll> TollgateGrid::Tolls() const
{
    return Each_Row([this](int row) {
        return Toll{.serial = Text(Serial, row),
                    .route = Text(RouteName, row),
                    .date = Date_At(Date, row),
                    .dc_no = Text(DcNo, row),
                    .tollgate = Text(Name, row),
                    .amount = Amount_At(Amount, row),
                    .group_total = Amount_At(GroupTotal, row)};
    });
}

void TollgateGrid::Show(const std::vector<Toll>& tolls)
{
    Show_Each(tolls, [this](const Toll& toll) { return Toll_Row(toll); });
}

void TollgateGrid::Add(const Toll& toll)
{
    Append_Row(Toll_Row(toll));
}

void TollgateGrid::Add_Numbered(Toll toll)
{
    toll.serial = QString::number(Get_Last_SlNo(Tolls()) + 1);
    Add(toll);
}

void TollgateGrid::Calculate_Tollgate_Totals()
{
    for (int row = 1; const auto& total : Group_Totals(Tolls())) {
        // Rows inside a group get a blank, which also removes a total left from an earlier
        // grouping.
        Set_Text(GroupTotal, row,
                 !total               ? ""
                 : row == Row_Count() ? Format_Amount(*total)
                                      : Format_Plain(*total));
        ++row;
    }
}

void TollgateGrid::On_Button(int column, int row)
{
    if (column == Delete) {
        BillGrid::On_Button(column, row);
        return;
    }
    // A row added below row 1 starts on the period's first day; further down it takes the date of
    // the row above, if valid. It has no serial, so it joins the group above it.
    const QDate date = row > 1 ? Date_At(Date, row) : QDate();
    Insert_Row(row + 1,
               Toll_Row({.date = date.isValid() ? date : context->period_from, .dc_no = Text(DcNo, row)}));
}

void TollgateGrid::On_Change(int column, int row)
{
    if (column == Amount) {
        emit Amounts_Changed();
        return;
    }
    // Once the last row names a tollgate, an empty row is added beneath it to fill next.
    if (row == Row_Count() && !Trim(Text(Name, row)).isEmpty())
        Add({.date = context->period_from});
    if (column == Serial)
        Calculate_Tollgate_Totals();
}

void TollgateGrid::On_Pick(int row)
{
    // Of two tollgates with the same name, the first one's amount is taken; an unlisted name
    // leaves the amount alone.
    if (const qsizetype listed = Tollgate_Names_List.indexOf(Text(Name, row)); listed >= 0) {
        Set_Text(Amount, row, Format_Amount(tollgates[listed].amount));
        emit Amounts_Changed();
    }
}

GridRow TollgateGrid::Toll_Row(const Toll& toll) const
{
    return {{
        Cell::Edit(toll.serial, serial_length),
        Cell::Edit(toll.route, route_name_length),
        Cell::Date(toll.date),
        Cell::Edit(toll.dc_no, dc_no_length),
        Cell::Combo(toll.tollgate, Tollgate_Names_List, 98),
        Cell::Number(Format_Amount(toll.amount), 99'999, 2),
        Cell::Static(Amount_Or_Blank(toll.group_total)).Right(),
        Cell::Button("Add"),
        Cell::Button("X").On(colour::red).In(colour::white),
    }};
}

} // namespace corvanel
