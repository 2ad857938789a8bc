/*
 * Draws grid cells and carries typed text between a cell and its editor. Painting reads the cell
 * from the grid's model, picks the background from whether the cell is live and current, and draws
 * text through a cache of laid-out lines. Editing runs from createEditor, which fills the editor
 * and registers it with the grid, to setModelData, which hands changed text to Grid::Enter_Text.
 * The event filter commits that edit before a key that leaves the cell reaches the grid.
 */
#include "platform/grid/cell_delegate.h"

#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/list_editor.h"
#include "platform/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "platform/ui/text_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace corvanel {
namespace {

constexpr int padding = 4;
constexpr int mark_size = 14;

QRect Mark_In(const QRect& area, Qt::Alignment alignment, int size = mark_size)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, {size, size}, area);
}

void Paint_Button(QPainter* painter, const QRect& area, const Cell& cell)
{
    // An outline drawn with drawRect reaches one pixel past the rectangle on the right and below,
    // so the extra pixel there leaves an even margin of two.
    const QRect face = area.adjusted(2, 2, -3, -3);
    painter->setPen(QColor(160, 160, 160));
    painter->setBrush(cell.face.isValid() ? cell.face : QColor(236, 236, 236));
    painter->drawRect(face);
    cell.picture.paint(painter, Mark_In(face, Qt::AlignCenter, 16));
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(cell.colour);
    painter->drawText(area, Qt::AlignCenter, cell.text);
}

void Paint_Mark(QPainter* painter, QStyle::PrimitiveElement mark, const QRect& area, QStyle::State state)
{
    QStyleOptionButton option;
    option.rect = area;
    option.state = state | QStyle::State_Enabled;
    QApplication::style()->drawPrimitive(mark, &option, painter);
}

} // namespace

// The grid is also the QObject parent, so the delegate is deleted with it and the pointer stays
// valid.
CellDelegate::CellDelegate(Grid* grid) : QStyledItemDelegate(grid), grid(grid) {}

// The QTextLine is only a handle into the layout beside it, so the two must live and stay
// together.
CellDelegate::Line::Line(const QString& text, const QFont& font, QPaintDevice* device)
    : layout(text, font, device)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    // Keeps the shaped glyphs after endLayout, so that later draws need not shape the text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    line = layout.createLine();
    layout.endLayout();
}

// The map is keyed by text alone, so all its lines must share one font and size; a change of
// either empties it. A full map is emptied too, even when it holds the text asked for. The
// reference returned is therefore good only until the next call.
const CellDelegate::Line& CellDelegate::Laid_Out(const QString& text, QPainter* painter) const
{
    constexpr std::size_t most_kept = 500; // more than a bill's trips show, a few hundred kilobytes
    // The font's size in pixels goes with the screen that the grid is on.
    const int pixels = painter->fontMetrics().height();
    if (painter->font() != lines_font || pixels != lines_font_pixels || lines.size() >= most_kept) {
        lines.clear();
        lines_font = painter->font();
        lines_font_pixels = pixels;
    }
    // Builds the line inside the map, and only when the text is not there yet; a QTextLayout
    // cannot be copied.
    return lines.try_emplace(text, text, lines_font, painter->device()).first->second;
}

void CellDelegate::Paint_Text(QPainter* painter, const QRect& area, const Cell& cell) const
{
    if (cell.text.isEmpty())
        return;
    painter->setPen(cell.colour);
    const QFontMetrics font = painter->fontMetrics();
    // On the font's own base line: Indian scripts come from taller fonts, and would ride high if centred.
    const int base_line = area.top() + (area.height() - font.height()) / 2 + font.ascent();
    const Line& laid_out = Laid_Out(cell.text, painter);
    // For an area 100 wide starting at 10, a text 60 wide starts at 10, 30 or 50 for left, centred
    // or right.
    const auto left_for = [&](int width) {
        const int spare = area.width() - width;
        return area.left() + (cell.alignment == Qt::AlignLeft      ? 0
                              : cell.alignment == Qt::AlignHCenter ? spare / 2
                                                                   : spare);
    };
    // As Qt measures them: an elided text by its exact width, a figure by its width in whole pixels.
    const qreal width = laid_out.line.horizontalAdvance();
    // In an area of 100 pixels, a width of 100.4 is too much for left-aligned text, but rounds to
    // 100 and fits for the other alignments.
    if (cell.alignment == Qt::AlignLeft ? width <= area.width() : qRound(width) <= area.width()) {
        // A layout is drawn from its top, not its base line, so the line's own ascent is taken
        // off.
        laid_out.layout.draw(painter, QPointF(left_for(qRound(width)), base_line - laid_out.line.ascent()));
    } else if (cell.alignment == Qt::AlignLeft) {
        painter->drawText(area.left(), base_line, font.elidedText(cell.text, Qt::ElideRight, area.width()));
    } else {
        // A figure is set smaller, never cut short.
        QFont smaller = painter->font();
        // Multiplying first keeps the whole-number division accurate: 13 pixels for a text 90 wide
        // in an area of 60 gives 780 / 90, so 8. The size never goes below 6.
        smaller.setPixelSize(std::max(6, QFontInfo(smaller).pixelSize() * area.width() / qRound(width)));
        painter->setFont(smaller);
        const QFontMetrics small = painter->fontMetrics();
        painter->drawText(left_for(small.horizontalAdvance(cell.text)),
                          area.top() + (area.height() - small.height()) / 2 + small.ascent(), cell.text);
    }
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const Cell& cell = grid->cells->Cell_At(index);
    const bool live = grid->isEnabled() && grid->cells->Is_Live(index);
    // A live current cell keeps its selection colour when the grid loses the focus; the frame
    // further down needs the focus itself.
    const bool active = index == grid->currentIndex() && (grid->hasFocus() || live);
    QRect text_area = option.rect.adjusted(padding, 0, -padding, 0);

    painter->save();
    // Set afresh for each cell, and restored at the end, so a smaller or bold font used in one
    // cell neither reaches the next nor empties the line cache.
    painter->setFont(option.font);
    painter->fillRect(option.rect, active ? colour::selection : live ? colour::white : colour::read_only);
    if (cell.type == CellType::Button) {
        Paint_Button(painter, option.rect, cell);
    } else if (cell.type == CellType::Check) {
        Paint_Mark(painter, QStyle::PE_IndicatorCheckBox, Mark_In(option.rect, Qt::AlignCenter),
                   cell.text == "1" ? QStyle::State_On : QStyle::State_Off);
    } else {
        if (live && cell.Has_List()) {
            Paint_Mark(painter, QStyle::PE_IndicatorArrowDown,
                       Mark_In(text_area, Qt::AlignRight | Qt::AlignVCenter), {});
            // Keeps the text from running under the arrow.
            text_area.adjust(0, 0, -mark_size, 0);
        }
        Paint_Text(painter, text_area, cell);
    }
    if (active && grid->hasFocus()) {
        painter->setPen(QPen(colour::navy, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Paint_Button leaves its brush set, which would fill the frame and cover the button.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// A text too long for its cell is shown whole under the pointer.
bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    const QString text = index.data().toString();
    // Measures against the same padding that paint leaves on both sides. An empty text hides a tip
    // that is still showing.
    const bool fits = option.fontMetrics.horizontalAdvance(text) <= option.rect.width() - 2 * padding;
    QToolTip::showText(event->globalPos(), fits ? QString() : Plain_Tool_Tip(text), view);
    return true;
}

// The starting text is set here because setEditorData does nothing. For a text box, setText also
// leaves the modified flag clear, so setModelData can tell typing from merely opening the cell.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    const Cell& cell = grid->cells->Cell_At(index);
    if (cell.Has_List()) {
        auto* list = new ListEditor(cell, parent);
        // A choice made with the mouse ends the edit at once, without a further key.
        connect(list, &ListEditor::Picked_By_Mouse, grid, &Grid::Commit_Edit);
        return grid->editor = list;
    }
    auto* box = new TextBox(cell.rule);
    box->setParent(parent);
    box->setAlignment(cell.alignment);
    box->setText(cell.text);
    return grid->editor = box;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const Cell& cell = grid->cells->Cell_At(index);
    // An untouched editor writes nothing, so a cell that was only opened keeps its text exactly,
    // even where Tidied would change it.
    if (const auto* box = qobject_cast<QLineEdit*>(editor)) {
        if (box->isModified())
            grid->Enter_Text(index, cell.Tidied(box->text()), false);
        return;
    }
    const auto* list = static_cast<ListEditor*>(editor);
    if (!list->Is_Modified())
        return;
    // As in a figure's cell, the blanks of a cell copied from a spreadsheet go.
    const QString typed = Trim(list->currentText());
    // A combo cell takes any text and an empty text clears either kind of list cell. A choice cell
    // otherwise takes only a text found in the list, entered as the list has it; for any other the
    // cell keeps its old value.
    if (cell.type == CellType::Combo || typed.isEmpty())
        grid->Enter_Text(index, typed, list->Is_Picked());
    else if (const auto listed = Find_In_List(list, typed))
        grid->Enter_Text(index, list->itemText(*listed), true);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down leave a text box for another row, but in a list editor they stay with the
        // list.
        const bool changes_row =
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !qobject_cast<ListEditor*>(editor);
        if (changes_row || Grid::Is_Step_Key(key)) {
            // The order matters: the typed text is entered first, then the grid handles the same
            // key and moves on. Returning true keeps the editor from acting on the key as well.
            grid->Commit_Edit();
            QCoreApplication::sendEvent(grid, event);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace corvanel
