/*
 * Lays a second tree view over the left of the first, sharing its model and selection, so that a
 * row selected in either is selected in both. Scrolling is passed both ways, while widths, place
 * and visibility are copied from the view below whenever its header, size or model changes. The
 * view below must have its model before the overlay is made.
 */
#include "platform/ui/fixed_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace corvanel {
namespace {

class FixedColumns : public QTreeView {
public:
    FixedColumns(QTreeView* under, int count) : QTreeView(under), under(under), count(count)
    {
        setObjectName(under->objectName() + "Fixed");
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setAlternatingRowColors(under->alternatingRowColors());
        setAllColumnsShowFocus(true);
        header()->setSectionsMovable(false);
        header()->setStretchLastSection(false);
        edge->setAutoFillBackground(true);
        edge->setBackgroundRole(QPalette::Mid);
        // The model goes first, because setting it gives the view a selection model of its own,
        // which the shared one then replaces.
        setModel(under->model());
        setSelectionModel(under->selectionModel());

        // The two connections do not chase each other: a scroll bar that is set to the value it
        // has emits nothing.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, under->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(under->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        connect(under->header(), &QHeaderView::sectionResized, this, [this] { Follow(); });
        connect(under->header(), &QHeaderView::geometriesChanged, this, [this] { Follow(); });
        // Connected after setModel, so this view has taken in the reset before the columns are
        // counted and measured.
        connect(model(), &QAbstractItemModel::modelReset, this, [this] { Follow(); });
        under->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == under && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Follow();
        // The event is only watched and still goes on to the view below.
        return false;
    }

private:
    // Takes the widths of the columns below and covers them, header included.
    void Follow()
    {
        int width = 0;
        for (int column = 0; column < model()->columnCount(); ++column) {
            // With a count of 2 and widths 40 and 60, the overlay is 100 wide; if the second
            // column is hidden below, it is 40.
            const bool fixed = column < count && !under->isColumnHidden(column);
            setColumnHidden(column, !fixed);
            if (fixed) {
                setColumnWidth(column, under->columnWidth(column));
                width += under->columnWidth(column);
            }
        }
        header()->setFixedHeight(under->header()->height());
        // The viewport starts beneath the header, so the overlay begins one header height higher
        // to line up both headers and rows.
        const QRect below = under->viewport()->geometry();
        setGeometry(below.left(), below.top() - under->header()->height(), std::min(width, below.width()),
                    below.height() + under->header()->height());
        // With no fixed column left to show, the overlay would only cover the others.
        setVisible(width > 0);
        edge->setGeometry(this->width() - 1, 0, 1, height());
        edge->raise();
        raise();
        // Resizing can change the scroll range, so the position is copied last.
        verticalScrollBar()->setValue(under->verticalScrollBar()->value());
    }

    QTreeView* under;
    int count;
    // A line where the columns that scroll pass under, the header's included.
    QWidget* edge = new QWidget(this);
};

} // namespace

void Fix_Columns(QTreeView* view, int count)
{
    // The view becomes the parent and deletes the overlay with itself.
    new FixedColumns(view, count);
}

} // namespace corvanel
