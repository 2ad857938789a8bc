#include "bills/bill_grid.h"

#include "platform/error_report.h"
#include "platform/formats.h"

#include <QFocusEvent>

#include <algorithm>

namespace corvanel {
namespace {

bool Is_Unreadable(const Cell& cell)
{
    return (cell.type == CellType::Date && !Read_Date(cell.text).isValid()) ||
           (cell.type == CellType::Time && !Read_Time(cell.text).isValid());
}

} // namespace

BillGrid::BillGrid(std::vector<GridColumn> columns, int header_lines) : Grid(std::move(columns), header_lines)
{
    connect(this, &Grid::Button_Clicked, this,
            [this](int column, int row) { Guarded("Bill", objectName(), [&] { On_Button(column, row); }); });
    connect(this, &Grid::Item_Picked, this,
            [this](int, int row) { Guarded("Bill", objectName(), [&] { On_Pick(row); }); });
    connect(this, &Grid::Cell_Changed, this, [this](int column, int row) {
        if (!Guarded("Bill", objectName(), [&] { On_Change(column, row); }))
            Set_Text(column, row, Replaced_Text());
    });
}

void BillGrid::Go_To_Date(int row)
{
    const std::vector<Cell>& cells = Row_At(row).cells;
    auto found = std::ranges::find_if(cells, Is_Unreadable);
    if (found == cells.end())
        found = std::ranges::find(cells, CellType::Date, &Cell::type);
    Set_Active_Cell(static_cast<int>(found - cells.begin()) + 1, row);
}

void BillGrid::Go_To_Amount(int row)
{
    const std::vector<Cell>& cells = Row_At(row).cells;
    const auto last_number = std::ranges::find(cells.rbegin(), cells.rend(), CellType::Number, &Cell::type);
    Set_Active_Cell(static_cast<int>(cells.rend() - last_number), row);
}

void BillGrid::rowsInserted(const QModelIndex& parent, int first, int last)
{
    Grid::rowsInserted(parent, first, last);
    if (!hasFocus() && !first_added.isValid())
        first_added = model()->index(first, 0);
}

void BillGrid::focusInEvent(QFocusEvent* event)
{
    const int row = std::exchange(first_added, {}).row() + 1;
    if (row > 0 && event->reason() == Qt::TabFocusReason)
        Go_To_Row(row);
    Grid::focusInEvent(event);
}

void BillGrid::On_Button(int, int row)
{
    Delete_Row(row);
    emit Amounts_Changed();
}

qint64 BillGrid::Whole_At(int column, int row) const
{
    return Read_Whole(Text(column, row));
}

Currency BillGrid::Amount_At(int column, int row) const
{
    return Read_Amount(Text(column, row));
}

QDate BillGrid::Date_At(int column, int row) const
{
    return Read_Date(Text(column, row));
}

QString Amount_Or_Blank(Currency amount)
{
    return amount.Is_Positive() ? Format_Amount(amount) : QString();
}

} // namespace corvanel
