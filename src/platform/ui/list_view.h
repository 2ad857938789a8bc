#pragma once

#include <QColor>
#include <QTreeView>

#include <functional>
#include <vector>

namespace corvanel {

struct ListColumn {
    QString header;
    int width = 0; // in pixels of the look's font, and more in a wider one; 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft;
    bool measured = false; // the width is that of the texts in the list's own font
};

struct ListCell {
    ListCell(QString text = {}, QColor colour = {}, bool bold = false)
        : text(std::move(text)), colour(colour), bold(bold)
    {
    }

    QString text;
    QColor colour;
    bool bold;
};

struct ListItem {
    std::vector<ListCell> cells; // may be fewer than the columns
    bool checked = false;
};

// The rows of a list too long to hold as texts: each text is made when its row comes into view.
struct ListRows {
    int count = 0;
    std::function<QString(int row, int column)> text;
};

// A read-only table of texts with column headers. Rows and columns count from 0.
class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(std::vector<ListColumn> columns = {});

    // Also removes every row.
    void Set_Columns(std::vector<ListColumn> columns);
    void Set_Items(std::vector<ListItem> items);
    // Plain texts, without colours or tick boxes.
    void Set_Rows(ListRows rows);
    // Shows those of the rows given for which `shows` holds, in the order they were given.
    void Show_Only(const std::function<bool(int given)>& shows);
    // A tick box on every row of items, switched by a click or by Space.
    void Show_Check_Boxes();
    // While locked the ticks stay as they are, and the rows can still be scrolled.
    void Lock_Check_Boxes(bool locked);

    const std::vector<ListColumn>& Columns() const;
    int Count() const;
    QString Text(int row, int column) const;
    bool Is_Checked(int row) const;
    // -1 when no row is selected.
    int Selected_Row() const;
    void Select_Row(int row);

    Qt::SortOrder Sort_Order() const { return sort_order; }
    // Orders the rows by the key that `key_of` makes of their text in `column`, without regard to case.
    void Sort(int column, Qt::SortOrder order, const std::function<QString(const QString&)>& key_of);

    QSize sizeHint() const override;

signals:
    void Row_Selected(int row);
    // By a double-click or Enter.
    void Row_Chosen(int row);
    void Row_Checked(int row);
    void Column_Clicked(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class Model;
    Model* list;
    Qt::SortOrder sort_order = Qt::AscendingOrder;
};

} // namespace corvanel
