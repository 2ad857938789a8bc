#pragma once

#include "bills/bill.h"
#include "platform/grid/grid.h"

namespace corvanel {

inline constexpr int route_name_length = 100;
inline constexpr int dc_no_length = 38;

// What the header tells the rows.
struct BillContext {
    QDate period_from;
    bool Excess_Milk_Flag = true;
    // Those of the chosen vehicle.
    qint64 Vehicle_Std_Kgs = 0;
    qint64 Vehicle_Cut_Off = 0;
    bool Vehicle_Individual_Kgs = false;
};

// A grid on one of the bill's tabs. An entry that cannot be worked with is reported and taken back.
class BillGrid : public Grid {
    Q_OBJECT

public:
    BillGrid(std::vector<GridColumn> columns, int header_lines);

    // Makes the row's first unreadable date or time the active cell; when all can be read, its first date.
    void Go_To_Date(int row);
    void Go_To_Amount(int row);

signals:
    // The totals must follow.
    void Amounts_Changed();

protected:
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void focusInEvent(QFocusEvent* event) override;

    // Deletes the row.
    virtual void On_Button(int column, int row);
    virtual void On_Change(int column, int row) = 0;
    virtual void On_Pick(int /*row*/) {}

    qint64 Whole_At(int column, int row) const;
    Currency Amount_At(int column, int row) const;
    QDate Date_At(int column, int row) const;

    // `read` for each row number.
    template <class Read>
    auto Each_Row(Read read) const
    {
        std::vector<decltype(read(1))> values;
        values.reserve(Row_Count());
        for (int row = 1; row <= Row_Count(); ++row)
            values.push_back(read(row));
        return values;
    }

    template <class Detail, class Build>
    void Show_Each(const std::vector<Detail>& details, Build build)
    {
        std::vector<GridRow> rows;
        rows.reserve(details.size());
        for (const Detail& detail : details)
            rows.push_back(build(detail));
        Set_Rows(std::move(rows));
        first_added = QModelIndex();
    }

private:
    // Of the rows added while the user was elsewhere; the keyboard enters the grid there.
    QPersistentModelIndex first_added;
};

// "" for an amount that is not above 0.
QString Amount_Or_Blank(Currency amount);

} // namespace corvanel
