#pragma once

#include <QStyledItemDelegate>
#include <QTextLayout>

#include <unordered_map>

namespace corvanel {

class Grid;
struct Cell;

// Paints the cells of a grid and makes the one editor that exists while a cell is being typed into.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(Grid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // One line of text, laid out once.
    struct Line {
        Line(const QString& text, const QFont& font, QPaintDevice* device);
        QTextLayout layout;
        QTextLine line;
    };

    void Paint_Text(QPainter* painter, const QRect& area, const Cell& cell) const;
    // Laying a text out is most of what painting a grid costs, and a grid shows the same few texts again and
    // again.
    const Line& Laid_Out(const QString& text, QPainter* painter) const;

    Grid* grid;
    mutable std::unordered_map<QString, Line> lines;
    mutable QFont lines_font;
    mutable int lines_font_pixels = 0;
};

} // namespace corvanel
