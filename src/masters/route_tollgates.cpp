#include "masters/route_tollgates.h"

#include "common/master_combo.h"
#include "data/procedures.h"
#include "platform/formats.h"
#include "platform/text.h"

#include <algorithm>

namespace corvanel {
namespace {

constexpr int name_column = 1;
constexpr int amount_column = 2;
const QString no_tollgate = "[None]";

} // namespace

RouteTollgateGrid::RouteTollgateGrid(Database database)
    : Grid({{"Tollgate", 190, true}, {"Amount", 70}}), database(std::move(database))
{
    Read_Tollgates();
}

void RouteTollgateGrid::Add(const RouteTollgate& tollgate)
{
    Append_Row(Tollgate_Row(tollgate));
}

std::vector<RouteTollgate> RouteTollgateGrid::Tollgates() const
{
    std::vector<RouteTollgate> shown;
    for (int row = 1; row <= Row_Count(); ++row)
        shown.push_back(
            {Code_At(Row_At(row)), Text(name_column, row), Read_Amount(Text(amount_column, row))});
    return shown;
}

void RouteTollgateGrid::Add_Blank_Row()
{
    Append_Row(Tollgate_Row({}));
}

// The list offers names only, so the pick is known by its name.
void RouteTollgateGrid::Show_Entry(int row)
{
    const QString name = Text(name_column, row);
    if (name.isEmpty()) {
        Replace_Row(row, Tollgate_Row({}));
        return;
    }
    Replace_Row(row, Listed_Row(name));
    if (row == Row_Count())
        Add_Blank_Row();
}

void RouteTollgateGrid::Move_Active_Row(int by)
{
    Commit_Edit();
    const int target = Active_Row() + by;
    if (Active_Row() < 1 || target < 1 || target > Row_Count())
        return;
    Swap_Rows(Active_Row(), target);
    Set_Active_Cell(Active_Column(), target);
}

int RouteTollgateGrid::First_Stale_Row() const
{
    for (int row = 1; row <= Row_Count(); ++row) {
        const QString name = Text(name_column, row);
        const qint64 code = Code_At(Row_At(row));
        // A tollgate renamed after the listing, or deleted and its code given to another, shows a name that
        // is no longer stored under its code.
        const bool stale = code > 0 ? !Find_As_Listed(database, "TollgateNames", code, name)
                                    : !name.isEmpty() && name != no_tollgate;
        if (stale)
            return row;
    }
    return 0;
}

void RouteTollgateGrid::Refresh_List()
{
    Read_Tollgates();
    for (int row = 1; row <= Row_Count(); ++row) {
        const bool listed = Listed(Text(name_column, row));
        Replace_Row(row, listed ? Listed_Row(Text(name_column, row)) : Tollgate_Row({}));
    }
}

void RouteTollgateGrid::Read_Tollgates()
{
    tollgates = database.Select("SELECT * FROM TollgateNames ORDER BY Name");
    names = QStringList{no_tollgate} + Get_Names_Or_Values("Name", "TollgateNames");
}

const Row* RouteTollgateGrid::Listed(const QString& name) const
{
    const auto found = std::ranges::find_if(
        tollgates, [&](const Row& tollgate) { return Same_Text(tollgate["Name"].Text(), name); });
    return found == tollgates.end() ? nullptr : &*found;
}

GridRow RouteTollgateGrid::Tollgate_Row(const RouteTollgate& tollgate) const
{
    return {
        .cells = {Cell::Choice(tollgate.name, names), Cell::Static(Format_Plain(tollgate.amount)).Right()},
        .tag = tollgate.code};
}

// "[None]" keeps its text, with no tollgate and no amount.
GridRow RouteTollgateGrid::Listed_Row(const QString& name) const
{
    const Row* tollgate = Listed(name);
    return Tollgate_Row(tollgate ? RouteTollgate{(*tollgate)["Code"].Whole(), (*tollgate)["Name"].Text(),
                                                 (*tollgate)["Amount"].Money()}
                                 : RouteTollgate{.name = name});
}

} // namespace corvanel
