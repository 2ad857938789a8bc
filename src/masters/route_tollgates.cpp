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

void RouteTollgateGrid::FillFields_Details(qint64 route_code)
{
    std::vector<GridRow> rows;
    for (const Row& stored :
         database.Select("SELECT T.Name AS Name, T.Amount AS Amount FROM RouteDetails_Tollgate D"
                         " LEFT OUTER JOIN TollgateNames T ON D.TollgateCode = T.Code"
                         " WHERE D.ParentCode = ? ORDER BY D.SlNo",
                         {route_code}))
        rows.push_back(Tollgate_Row(stored["Name"].Text(), stored["Amount"].Money()));
    Set_Rows(std::move(rows));
}

void RouteTollgateGrid::Add_Blank_Row()
{
    Append_Row(Tollgate_Row({}, {}));
}

void RouteTollgateGrid::Show_Pick(int row)
{
    const Row* tollgate = Listed(Text(name_column, row));
    Set_Text(amount_column, row, Format_Plain(tollgate ? (*tollgate)["Amount"].Money() : Currency()));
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
        const Row* tollgate = Listed(name);
        // A stored tollgate that was renamed after the listing is shown under a name that the list lacks.
        const bool stale = tollgate
                               ? !Find_As_Listed(database, "TollgateNames", (*tollgate)["Code"].Whole(), name)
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
        const Row* tollgate = Listed(Text(name_column, row));
        Replace_Row(row, tollgate ? Tollgate_Row((*tollgate)["Name"].Text(), (*tollgate)["Amount"].Money())
                                  : Tollgate_Row({}, {}));
    }
}

void RouteTollgateGrid::Write(qint64 route_code) const
{
    Delete_Stored(route_code);
    int place = 0;
    for (int row = 1; row <= Row_Count(); ++row)
        if (const Row* tollgate = Listed(Text(name_column, row)))
            database.Insert(
                "RouteDetails_Tollgate",
                {{"ParentCode", route_code}, {"SlNo", ++place}, {"TollgateCode", (*tollgate)["Code"]}});
}

void RouteTollgateGrid::Delete_Stored(qint64 route_code) const
{
    database.Execute("DELETE FROM RouteDetails_Tollgate WHERE ParentCode = ?", {route_code});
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

GridRow RouteTollgateGrid::Tollgate_Row(const QString& name, Currency amount) const
{
    return {{Cell::Choice(name, names), Cell::Static(Format_Plain(amount)).Right()}};
}

} // namespace corvanel
