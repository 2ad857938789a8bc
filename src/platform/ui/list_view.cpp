/*
 * Shows a table in a tree view, either from items it holds or from rows whose text is fetched by a
 * function when needed. The model keeps a list of indices into the given rows; filtering and
 * sorting rewrite that list and leave the data where it is. Row numbers in the view's methods and
 * signals are therefore positions on screen, and they go stale after a filter or sort. Changes of
 * content or order pass through a model reset, which also drops the selection.
 */
#include "platform/ui/list_view.h"

#include "platform/ui/controls.h"
#include "platform/ui/figure_width.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace corvanel {

// Holds the data and translates positions: with shown at {4, 1}, row 0 on screen is the given row
// 4. Whether the rows' text function is set decides which of the two sources is in use.
class ListView::Model : public QAbstractTableModel {
public:
    explicit Model(ListView* view) : QAbstractTableModel(view), view(view) {}

    void Reset(const std::function<void()>& change)
    {
        // The change must happen between these two calls, or the views would keep indexes and
        // counts of the old content.
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // The rows are children of the invalid root index; a row itself has none, which keeps the
        // tree flat.
        return parent.isValid() ? 0 : static_cast<int>(shown.size());
    }

    int columnCount(const QModelIndex&) const override { return static_cast<int>(columns.size()); }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        return Has_Check_Box(index) ? plain | Qt::ItemIsUserCheckable : plain;
    }

    QVariant headerData(int column, Qt::Orientation, int role) const override
    {
        if (column < 0 || column >= std::ssize(columns))
            return {};
        if (role == Qt::TextAlignmentRole)
            return (columns[column].alignment | Qt::AlignVCenter).toInt();
        return role == Qt::DisplayRole ? columns[column].header : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // For fetched rows this is the empty cell, so they get the default colour and no bold.
        const ListCell& cell = Cell(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            return Text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return headerData(index.column(), Qt::Horizontal, role);
        case Qt::ForegroundRole:
            return cell.colour.isValid() ? cell.colour : QVariant();
        case Qt::FontRole: {
            QFont font = view->font();
            font.setBold(cell.bold);
            return font;
        }
        case Qt::SizeHintRole:
            // Just the height matters here, as widths are set by column: a font 16 pixels high
            // gives rows of 23.
            return QSize(0, view->fontMetrics().height() + 7);
        case Qt::CheckStateRole:
            return Has_Check_Box(index) ? (Item(index.row()).checked ? Qt::Checked : Qt::Unchecked)
                                        : QVariant();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Mouse and Space both come through here, so the lock holds for either.
        if (role != Qt::CheckStateRole || !Has_Check_Box(index) || locked)
            return false;
        // Stored before the signals go out, so that a receiver asking for the row's state gets the
        // new one.
        Item(index.row()).checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index);
        emit view->Row_Checked(index.row());
        return true;
    }

    void Show_Only(const std::function<bool(int given)>& shows)
    {
        // Starts again from the given rows in their given order, so an earlier filter or sort is
        // lost.
        shown.clear();
        const int given = rows.text ? rows.count : static_cast<int>(items.size());
        for (int row = 0; row < given; ++row)
            if (shows(row))
                shown.push_back(row);
    }

    QString Text(int row, int column) const
    {
        // A position outside the rows in view makes at() throw instead of reading past the end.
        return rows.text ? rows.text(shown.at(row), column) : Cell(row, column).text;
    }

    ListItem& Item(int row) { return items[shown.at(row)]; }
    const ListItem& Item(int row) const { return items[shown.at(row)]; }

    const ListCell& Cell(int row, int column) const
    {
        // Static, because the caller receives a reference that must outlive the call.
        static const ListCell empty;
        if (rows.text)
            return empty;
        const auto& cells = Item(row).cells;
        // A row may have fewer cells than there are columns: with 2 cells in 5 columns, the last
        // three read as empty.
        return column < std::ssize(cells) ? cells[column] : empty;
    }

    bool Has_Check_Box(const QModelIndex& index) const
    {
        return check_boxes && !rows.text && index.column() == 0;
    }

    ListView* view;
    std::vector<ListColumn> columns;
    std::vector<ListItem> items; // in the order given, unless the rows are
    ListRows rows;
    std::vector<int> shown; // the rows in view, as indices into those given, in the order shown
    bool check_boxes = false;
    bool locked = false;
};

ListView::ListView(std::vector<ListColumn> columns) : list(new Model(this))
{
    // Setting the model creates the selection model that is connected below, and gives the header
    // its sections.
    setModel(list);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    Set_Columns(std::move(columns));

    connect(header(), &QHeaderView::sectionClicked, this, &ListView::Column_Clicked);
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& at) { emit Row_Chosen(at.row()); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The signal also comes when a selection is cleared, and then there is no row to report.
        if (Selected_Row() >= 0)
            emit Row_Selected(Selected_Row());
    });
}

void ListView::Set_Columns(std::vector<ListColumn> columns)
{
    list->Reset([&] {
        // The old rows go as well, since their cells were laid out for the old columns.
        list->items.clear();
        list->rows = {};
        list->shown.clear();
        list->columns = std::move(columns);
    });
    // Widths follow the reset, as the header has sections for the new columns only then. A
    // measured width is already in this font's pixels; others are scaled to it. A width of 0 hides
    // the column.
    for (int position = 0; const ListColumn& column : list->columns) {
        setColumnWidth(position, column.measured ? column.width : Scaled_To(font(), column.width));
        setColumnHidden(position++, column.width == 0);
    }
    // The size hint is summed from the column widths, so the layout must ask for it again.
    updateGeometry();
}

void ListView::Set_Items(std::vector<ListItem> items)
{
    list->Reset([&] {
        // The source is put in place before Show_Only, which counts its rows. Clearing the other
        // source makes this one the one in use.
        list->items = std::move(items);
        list->rows = {};
        list->Show_Only([](int) { return true; });
    });
    header()->setSortIndicatorShown(false);
}

void ListView::Set_Rows(ListRows rows)
{
    list->Reset([&] {
        list->items.clear();
        list->rows = std::move(rows);
        list->Show_Only([](int) { return true; });
    });
    header()->setSortIndicatorShown(false);
}

void ListView::Show_Only(const std::function<bool(int given)>& shows)
{
    // The function receives indices of given rows, not screen positions. Each call replaces the
    // filter before it instead of narrowing it.
    list->Reset([&] { list->Show_Only(shows); });
    header()->setSortIndicatorShown(false);
}

void ListView::Show_Check_Boxes()
{
    // The reset makes the view ask again for the flags and check states of rows already shown.
    list->Reset([this] { list->check_boxes = true; });
}

void ListView::Lock_Check_Boxes(bool locked)
{
    list->locked = locked;
}

const std::vector<ListColumn>& ListView::Columns() const
{
    return list->columns;
}

int ListView::Count() const
{
    return list->rowCount({});
}

QString ListView::Text(int row, int column) const
{
    return list->Text(row, column);
}

bool ListView::Is_Checked(int row) const
{
    return !list->rows.text && list->Item(row).checked;
}

int ListView::Selected_Row() const
{
    const QItemSelection selection = selectionModel()->selection();
    // The top row of the first selected range, or -1 when nothing is selected.
    return selection.isEmpty() ? -1 : selection.first().top();
}

void ListView::Select_Row(int row)
{
    // The current cell is put in the column at the left edge of the view, because column 0 may be
    // hidden. With no column there the header answers -1, which becomes 0.
    setCurrentIndex(list->index(row, std::max(0, header()->logicalIndexAt(0))));
}

void ListView::Sort(int column, Qt::SortOrder order, const std::function<QString(const QString&)>& key_of)
{
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(Count());
    for (int row = 0; row < Count(); ++row)
        keyed.emplace_back(key_of(Text(row, column)).toCaseFolded(), list->shown[row]);
    std::ranges::stable_sort(keyed, [order](const auto& one, const auto& other) {
        // Descending swaps the operands, which keeps equal keys in their present order: B1, A, B2
        // becomes B1, B2, A. Reversing an ascending result would turn the two Bs round.
        return order == Qt::AscendingOrder ? one.first < other.first : other.first < one.first;
    });
    list->Reset([&] {
        // Written back only after the sort, because Text reads through this same list while the
        // keys are made.
        for (int row = 0; const auto& [key, item] : keyed)
            list->shown[row++] = item;
    });
    sort_order = order;
    header()->setSortIndicator(column, order);
    header()->setSortIndicatorShown(true);
}

QSize ListView::sizeHint() const
{
    // Room for the scroll bar is always counted, so its appearance does not squeeze the columns: a
    // frame of 1, a bar of 17 and columns of 100 and 50 give 169.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (const ListColumn& column : list->columns)
        width += column.width;
    return {width, QTreeView::sizeHint().height()};
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    const int row = Selected_Row();
    if (row >= 0 && Is_Enter(event))
        emit Row_Chosen(row);
    else if (row >= 0 && list->check_boxes && event->key() == Qt::Key_Space)
        list->setData(list->index(row, 0), Is_Checked(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    else
        QTreeView::keyPressEvent(event);
}

void ListView::focusInEvent(QFocusEvent* event)
{
    // Arriving by Tab with nothing selected picks the first row, so that Enter has a row to act
    // on. A mouse click is left to choose its own.
    const bool by_tab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (by_tab && Selected_Row() < 0 && Count() > 0)
        Select_Row(0);
    QTreeView::focusInEvent(event);
}

} // namespace corvanel
