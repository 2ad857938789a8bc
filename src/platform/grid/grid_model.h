#pragma once

#include "platform/grid/cell.h"

#include <QAbstractTableModel>

namespace corvanel {

// The cells behind a `Grid`. Like every Qt model it counts from 0.
class GridModel : public QAbstractTableModel {
public:
    GridModel(std::vector<GridColumn> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::vector<GridColumn>& Columns() const { return columns; }
    const GridRow& Row_At(int row) const { return rows.at(row); }
    const Cell& Cell_At(const QModelIndex& index) const
    {
        return rows.at(index.row()).cells.at(index.column());
    }
    // Whether the user may type into the cell, tick it or press it now.
    bool Is_Live(const QModelIndex& index) const;

    void Insert(int before, std::vector<GridRow> added);
    void Remove(int first, int count);
    void Replace(int row, GridRow replacement);
    void Set_Text(const QModelIndex& index, const QString& text);

    bool locked = false;

private:
    std::vector<GridColumn> columns;
    std::vector<GridRow> rows;
};

} // namespace corvanel
