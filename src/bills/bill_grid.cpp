#include "bills/bill_grid.h"

#include "platform/error_report.h"
#include "platform/formats.h"

namespace corvanel {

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
