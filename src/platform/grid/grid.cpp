/*
 * Turns keys, clicks and focus changes into moves between cells, button presses and entries, over
 * values that the model holds. Callers count columns and rows from 1, and the 1 is taken off
 * before the model is asked. An entry runs in two stages: Enter_Text writes the value to the model
 * and notes it in `unreported`, and closeEditor emits the signals once the editor is closed.
 * Set_Text goes straight to the model and leaves `unreported` alone. A mouse press is only
 * remembered in `pressed_cell`; the release acts on it.
 */
#include "platform/grid/grid.h"

#include "platform/grid/cell_delegate.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/figure_width.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace corvanel {
namespace {

constexpr int row_height = 23;
constexpr int row_header_width = 30;

} // namespace

Grid::Grid(std::vector<GridColumn> columns, int header_lines)
    : cells(new GridModel(std::move(columns), this)), header_lines(header_lines)
{
    setModel(cells);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(SingleSelection);
    // Not on a click on the active cell: Qt then waits for a second click, and drops the keys typed
    // meanwhile.
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
    // Step moves on Tab instead, and passes over cells that take no input.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    QHeaderView* top = horizontalHeader();
    // The cast lets the wrap flag travel in an alignment parameter, so that a long title can use
    // all `header_lines` lines.
    top->setDefaultAlignment(Qt::AlignCenter | static_cast<Qt::AlignmentFlag>(Qt::TextWordWrap));
    top->setMinimumSectionSize(20);
    QHeaderView* side = verticalHeader();
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setSectionResizeMode(QHeaderView::Fixed);
    for (QHeaderView* header : {top, side}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
    }
    // Comes after setModel, since a header can size only the sections that its model has given it.
    Size_To_Font();
}

// The columns' widths and the rows' height are given for the look's font, and grow with a wider one.
void Grid::Size_To_Font()
{
    QHeaderView* top = horizontalHeader();
    QFont header_font = font();
    header_font.setPixelSize(Scaled(11));
    top->setFont(header_font);
    top->setFixedHeight(QFontMetrics(header_font).lineSpacing() * header_lines + 9);
    for (int position = 0; const GridColumn& column : cells->Columns()) {
        setColumnWidth(position, Scaled(column.width));
        // A width of 0 hides the column, and Next_Stop then passes over it.
        setColumnHidden(position++, column.width == 0);
    }
    // Scrolling is by pixel, so the step has to be set for one step to move by a row.
    verticalScrollBar()->setSingleStep(Scaled(row_height));
    verticalHeader()->setDefaultSectionSize(Scaled(row_height));
    verticalHeader()->setFixedWidth(Scaled(row_header_width));
    updateGeometry();
}

int Grid::Scaled(int pixels) const
{
    return Scaled_To(font(), pixels);
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Size_To_Font();
}

int Grid::Row_Count() const
{
    return cells->rowCount();
}

const GridRow& Grid::Row_At(int row) const
{
    // A row outside 1 to Row_Count() makes the vector's at() throw. The reference holds only until
    // rows are added, removed or replaced.
    return cells->Row_At(row - 1);
}

const Cell& Grid::Cell_At(int column, int row) const
{
    return Row_At(row).cells.at(column - 1);
}

void Grid::Set_Text(int column, int row, const QString& text)
{
    cells->Set_Text(Index_Of(column, row), text);
}

void Grid::Set_Rows(std::vector<GridRow> rows)
{
    // Closed without commitData, unlike in Commit_Edit: what is still being typed into the old
    // rows is dropped.
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    cells->Remove(0, Row_Count());
    cells->Insert(0, std::move(rows));
    scrollToTop();
}

void Grid::Insert_Row(int row, GridRow added)
{
    cells->Insert(row - 1, {std::move(added)});
    // Brings the scroll range up to date with the new row, so that scrollTo can reach it at once.
    // The column at the left edge is the target, which keeps the sideways position.
    updateGeometries();
    // A click that ends an entry may add a row, and must still land on the cell that it was aimed at.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        scrollTo(cells->index(row - 1, columnAt(0)));
}

void Grid::Replace_Row(int row, GridRow replacement)
{
    cells->Replace(row - 1, std::move(replacement));
}

void Grid::Delete_Row(int row)
{
    cells->Remove(row - 1, 1);
}

void Grid::Swap_Rows(int one, int other)
{
    // A copy, because the first Replace_Row overwrites the row that this would otherwise refer to.
    GridRow first = Row_At(one);
    Replace_Row(one, Row_At(other));
    Replace_Row(other, std::move(first));
}

void Grid::Set_Locked(bool locked)
{
    // Comes before the flag changes, so whoever hears of the entry still finds the old lock state.
    Commit_Edit();
    cells->locked = locked;
    // The flag is a plain field of the model and emits no dataChanged, so the repaint is asked for
    // here.
    viewport()->update();
}

bool Grid::Is_Locked() const
{
    return cells->locked;
}

void Grid::Commit_Edit()
{
    if (!editor)
        return;
    // Writes the editor's value to the model; the close that follows is what reports it.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Grid::Set_Active_Cell(int column, int row)
{
    setCurrentIndex(Index_Of(column, row));
}

void Grid::Go_To_Row(int row)
{
    // Searches on from the last cell of the row before. For row 1 that index is invalid, and
    // Next_Stop then starts at the very first cell. If the row has no stop, the search runs on
    // into the rows below.
    setCurrentIndex(Next_Stop(Index_Of(cells->columnCount(), row - 1), true, true));
}

int Grid::Height_For_Rows(int rows) const
{
    // With a header of 25 pixels, rows of 23 and a frame of 1, four rows need 25 + 92 + 2 = 119.
    return horizontalHeader()->height() + rows * Scaled(row_height) + 2 * frameWidth();
}

QSize Grid::sizeHint() const
{
    int width = Scaled(row_header_width) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (const GridColumn& column : cells->Columns())
        width += Scaled(column.width);
    return {width, Height_For_Rows(4)};
}

bool Grid::event(QEvent* event)
{
    // Caught here and not in keyPressEvent, because QWidget's event() uses Tab to move the focus
    // before keyPressEvent is called.
    if (event->type() != QEvent::KeyPress || !Is_Step_Key(static_cast<QKeyEvent*>(event)))
        return QTableView::event(event);
    Step(static_cast<QKeyEvent*>(event));
    event->accept();
    return true;
}

// Qt repaints every cell as the window comes to the front or goes behind a box. A cell looks the same either
// way, and the one that shows the focus hears of it as the focus goes.
bool Grid::viewportEvent(QEvent* event)
{
    const auto type = event->type();
    return type != QEvent::WindowActivate && type != QEvent::WindowDeactivate &&
           QTableView::viewportEvent(event);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Is_Live comes first, as it also rules out an invalid index, which Cell_At cannot take.
    const bool on_list = cells->Is_Live(currentIndex()) && cells->Cell_At(currentIndex()).Has_List();
    if (event->key() == Qt::Key_Space || (on_list && Opens_List(event))) {
        // A held Space would otherwise tick and untick a box over and over.
        if (!event->isAutoRepeat())
            Press(currentIndex());
    } else if (event->matches(QKeySequence::Paste) || event->key() == Qt::Key_Delete) {
        // Opens the editor with the key as its trigger, and Qt passes the key on to the new
        // editor, which then pastes or deletes.
        edit(currentIndex(), AnyKeyPressed, event);
    } else {
        QTableView::keyPressEvent(event);
    }
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    // Goes first: it may end an entry, whose report may move the rows. Only then does indexAt find
    // the cell that now lies under the mouse.
    QTableView::mousePressEvent(event);
    pressed_cell = event->button() == Qt::LeftButton ? indexAt(event->pos()) : QModelIndex();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Two quick clicks on a button are two presses, unless the first took its row away.
    const QModelIndex index = indexAt(event->pos());
    // A double click arrives in place of the second press. On a cell without an editor it is
    // handled as a press, so that the next release acts again. `clicked_cell` is a persistent
    // index and turns invalid when its row is removed, so the row that moved up is not pressed by
    // mistake.
    if (!index.isValid() || cells->Cell_At(index).Has_Editor())
        QTableView::mouseDoubleClickEvent(event);
    else if (index == clicked_cell)
        mousePressEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = std::exchange(pressed_cell, {});
    clicked_cell = index;
    // Acts only if the button comes up over the cell where it went down. A cell with a plain text
    // editor is merely selected by a click; one with a list opens it.
    const bool acts = index.isValid() && index == indexAt(event->pos()) &&
                      (!cells->Cell_At(index).Has_Editor() || cells->Cell_At(index).Has_List());
    QTableView::mouseReleaseEvent(event);
    if (acts)
        Press(index);
}

// The focus comes and goes with every entry. Qt would repaint all cells each time; only one shows it.
void Grid::focusInEvent(QFocusEvent* event)
{
    const auto reason = event->reason();
    const bool by_tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    // A click picks its own cell, so mouse focus leaves the current one alone. Otherwise the first
    // stop is taken if there is no current cell, or if Tab arrives at one that takes no input.
    if (reason != Qt::MouseFocusReason &&
        (!currentIndex().isValid() || (by_tab && !cells->Is_Live(currentIndex()))))
        setCurrentIndex(Next_Stop({}, true, true));
    if (by_tab)
        scrollTo(currentIndex());
    update(currentIndex());
}

void Grid::focusOutEvent(QFocusEvent*)
{
    update(currentIndex());
}

void Grid::resizeEvent(QResizeEvent* event)
{
    // In a viewport of 500, columns of 100, 200 and 100 leave 100 spare, and the middle one, if it
    // stretches, becomes 300 wide. When the columns need more than there is, `spare` is negative
    // and the given widths stay.
    int spare = viewport()->width();
    for (const GridColumn& column : cells->Columns())
        spare -= Scaled(column.width);
    for (int position = 0; const GridColumn& column : cells->Columns()) {
        if (column.stretches)
            setColumnWidth(position, Scaled(column.width) + std::max(0, spare));
        ++position;
    }
    QTableView::resizeEvent(event);
}

// The owner hears of an entry only when the editor is gone, and is then free to rebuild or remove the row.
void Grid::closeEditor(QWidget* closing, QAbstractItemDelegate::EndEditHint hint)
{
    if (closing != editor)
        return;
    // Cleared before the base call, which moves the focus and may lead back here; the test above
    // then ends the second call.
    editor.clear();
    QTableView::closeEditor(closing, hint);
    // Emptied before the signals go out, so that an entry is reported once even if a slot opens or
    // closes another editor.
    if (const auto entry = std::exchange(unreported, {})) {
        if (entry->picked)
            emit Item_Picked(entry->column, entry->row);
        emit Cell_Changed(entry->column, entry->row);
    }
}

bool Grid::Is_Step_Key(const QKeyEvent* key)
{
    // Shift is let through, because Step reads it as the way back.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    return plain && (Is_Enter(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                     key->key() == Qt::Key_F6);
}

QModelIndex Grid::Index_Of(int column, int row) const
{
    return cells->index(row - 1, column - 1);
}

QModelIndex Grid::Next_Stop(const QModelIndex& from, bool forward, bool buttons) const
{
    const int width = cells->columnCount();
    const int step = forward ? 1 : -1;
    // Cells are numbered in reading order. With 4 columns, going forward from row 1, column 3
    // gives 1 * 4 + 3 + 1 = 8, which is row 2, column 0. An invalid `from` starts at cell 0
    // itself.
    int place = from.isValid() ? from.row() * width + from.column() + step : 0;
    for (; place >= 0 && place < Row_Count() * width; place += step) {
        const QModelIndex index = cells->index(place / width, place % width);
        if (!isColumnHidden(index.column()) && cells->Is_Live(index) &&
            (buttons || cells->Cell_At(index).type != CellType::Button))
            return index;
    }
    return {};
}

void Grid::Step(const QKeyEvent* key)
{
    const bool forward = key->key() != Qt::Key_Backtab && !(key->modifiers() & Qt::ShiftModifier);
    const QModelIndex next = Next_Stop(currentIndex(), forward, false);
    // With no further cell in that direction the focus leaves the grid, as it does on F6 from any
    // cell.
    if (next.isValid() && key->key() != Qt::Key_F6)
        setCurrentIndex(next);
    else
        focusNextPrevChild(forward);
}

void Grid::Press(const QModelIndex& index)
{
    if (!cells->Is_Live(index))
        return;
    const Cell& cell = cells->Cell_At(index);
    if (cell.type == CellType::Button) {
        // A slot may remove the row, so `cell` must not be read after this signal.
        emit Button_Clicked(index.column() + 1, index.row() + 1);
    } else if (cell.type == CellType::Check) {
        cells->Set_Text(index, cell.text == "1" ? "0" : "1");
    } else {
        // AllEditTriggers makes Qt open the editor whatever triggers are set, provided that the
        // cell is editable.
        edit(index, AllEditTriggers, nullptr);
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->showPopup();
    }
}

void Grid::Enter_Text(const QModelIndex& index, const QString& text, bool picked)
{
    // Saved before the model changes, so that a slot of Cell_Changed can read the new text and
    // Replaced_Text() side by side.
    replaced_text = cells->Cell_At(index).text;
    cells->Set_Text(index, text);
    // Model column 2, row 4 is noted as 3, 5, the numbers that the signals carry.
    unreported = Entry{index.column() + 1, index.row() + 1, picked};
}

} // namespace corvanel
