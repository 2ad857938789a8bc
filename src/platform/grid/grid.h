#pragma once

#include "platform/grid/cell.h"

#include <QPointer>
#include <QTableView>

#include <optional>

namespace corvanel {

class GridModel;

// An editable table. Columns and rows count from 1.
//
// Typing replaces a cell's value; Tab and Enter commit it and go to the next cell that takes input; Esc drops
// it; Space presses a button, ticks a box or opens a list; F6 leaves the grid.
class Grid : public QTableView {
    Q_OBJECT

public:
    explicit Grid(std::vector<GridColumn> columns, int header_lines = 1);

    int Row_Count() const;
    const GridRow& Row_At(int row) const;
    const Cell& Cell_At(int column, int row) const;
    QString Text(int column, int row) const { return Cell_At(column, row).text; }
    void Set_Text(int column, int row, const QString& text);

    void Set_Rows(std::vector<GridRow> rows);
    void Clear() { Set_Rows({}); }
    // Scrolls to the new row.
    void Insert_Row(int row, GridRow added);
    void Append_Row(GridRow added) { Insert_Row(Row_Count() + 1, std::move(added)); }
    void Replace_Row(int row, GridRow replacement);
    void Delete_Row(int row);
    void Swap_Rows(int one, int other);

    void Set_Locked(bool locked);
    bool Is_Locked() const;
    // Takes over the value of a cell that is still being typed into.
    void Commit_Edit();
    // What the cell that the user changed last held before.
    const QString& Replaced_Text() const { return replaced_text; }

    // 0 when there is no active cell.
    int Active_Column() const { return currentIndex().column() + 1; }
    int Active_Row() const { return currentIndex().row() + 1; }
    void Set_Active_Cell(int column, int row);
    // To its first cell that takes input or is a button.
    void Go_To_Row(int row);

    int Height_For_Rows(int rows) const;
    QSize sizeHint() const override;
    void keyboardSearch(const QString&) override {}

signals:
    // Only what the user does is reported. A pick from a cell's list is reported as a change too, after it.
    void Button_Clicked(int column, int row);
    void Item_Picked(int column, int row);
    void Cell_Changed(int column, int row);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* closing, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void Size_To_Font();
    int Scaled(int pixels) const;
    friend class CellDelegate;

    struct Entry {
        int column;
        int row;
        bool picked;
    };

    static bool Is_Step_Key(const QKeyEvent* key);
    QModelIndex Index_Of(int column, int row) const;
    // The next cell after `from`, in reading order, that takes input or, if asked for, is a button.
    QModelIndex Next_Stop(const QModelIndex& from, bool forward, bool buttons) const;
    void Step(const QKeyEvent* key);
    void Press(const QModelIndex& index);
    void Enter_Text(const QModelIndex& index, const QString& text, bool picked);

    GridModel* cells;
    int header_lines;
    QPointer<QWidget> editor;
    QPersistentModelIndex pressed_cell;
    QPersistentModelIndex clicked_cell;
    std::optional<Entry> unreported;
    QString replaced_text;
};

} // namespace corvanel
