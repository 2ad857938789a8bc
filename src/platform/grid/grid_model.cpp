/*
 * Stores the rows and columns of the grid, answers the view's questions about them and announces
 * each change of the rows. Is_Live combines a cell's type with the lock, and flags() passes the
 * result on to Qt. Insert and Replace bring each row to the number of columns, and the index-based
 * access relies on that.
 */
#include "platform/grid/grid_model.h"

namespace corvanel {

GridModel::GridModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns(std::move(columns))
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QVariant(columns.at(section).header) : QVariant(section + 1);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // A check cell gives no text to show, so its stored "0" or "1" does not appear as such.
    if (!index.isValid() || Cell_At(index).type == CellType::Check)
        return {};
    return role == Qt::DisplayRole ? Cell_At(index).text : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Qt opens an editor only on an editable cell, so this is where the lock stops typing. Buttons
    // and locked cells can still be selected.
    return Is_Live(index) && Cell_At(index).Has_Editor() ? plain | Qt::ItemIsEditable : plain;
}

bool GridModel::Is_Live(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    const Cell& cell = Cell_At(index);
    return cell.type != CellType::Static && !(locked && cell.lockable);
}

void GridModel::Insert(int before, std::vector<GridRow> added)
{
    // Qt's range includes its last row, so no rows would give a last row before the first, which
    // beginInsertRows does not accept.
    if (added.empty())
        return;
    // Short rows are filled with default cells and long ones are cut.
    for (GridRow& row : added)
        row.cells.resize(columns.size());
    beginInsertRows({}, before, before + static_cast<int>(added.size()) - 1);
    rows.insert(rows.begin() + before, std::move_iterator(added.begin()), std::move_iterator(added.end()));
    endInsertRows();
}

void GridModel::Remove(int first, int count)
{
    if (count == 0)
        return;
    beginRemoveRows({}, first, first + count - 1);
    rows.erase(rows.begin() + first, rows.begin() + first + count);
    endRemoveRows();
}

void GridModel::Replace(int row, GridRow replacement)
{
    replacement.cells.resize(columns.size());
    rows.at(row) = std::move(replacement);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::Set_Text(const QModelIndex& index, const QString& text)
{
    // at() throws for an index outside the table, an invalid one included.
    QString& shown = rows.at(index.row()).cells.at(index.column()).text;
    // Writing the same text again emits nothing and so causes no repaint.
    if (std::exchange(shown, text) != text)
        emit dataChanged(index, index);
}

} // namespace corvanel
