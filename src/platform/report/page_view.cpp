/*
 * Shows a document as a column of sheets in a scrolling view and keeps the current page number in
 * step with the vertical bar. Arrange works out the sheet size and the scroll ranges again
 * whenever the document, the zoom or the size of the view changes. Scrolling takes the page from
 * the middle of the view, and painting covers only the sheets that the exposed area touches.
 */
#include "platform/report/page_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace corvanel {
namespace {

constexpr int gap = 12;
constexpr int scroll_step = 40;
constexpr QColor backdrop{118, 128, 138};

} // namespace

PageView::PageView()
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(NoFrame);
    // A bar that came and went would change the width to which the page is fitted.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(scroll_step);
    horizontalScrollBar()->setSingleStep(scroll_step);
}

void PageView::Show(std::shared_ptr<const Document> shown)
{
    document = std::move(shown);
    Arrange();
    Go_To(1);
}

void PageView::Set_Zoom(int percent)
{
    zoom = percent;
    Arrange();
}

void PageView::Go_To(int wanted_page)
{
    if (!document)
        return;
    const int number = std::clamp(wanted_page, 1, document->Page_Count());
    verticalScrollBar()->setValue((number - 1) * Pitch());
    // Near the end the bar may stop short of the wanted page, and scrolling has then set whichever
    // lies in the middle. Setting the number last lets the wanted one stand.
    Set_Page(number);
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), backdrop);
    if (!document)
        return;
    // A sheet narrower than the view is centred; a wider one starts one gap in and moves with the
    // horizontal bar.
    const int left =
        std::max(gap, (viewport()->width() - sheet.width()) / 2) - horizontalScrollBar()->value();
    for (int number = Page_At(event->rect().top()); number <= Page_At(event->rect().bottom()); ++number) {
        const QRect area({left, gap + (number - 1) * Pitch() - verticalScrollBar()->value()}, sheet);
        painter.fillRect(area.translated(2, 2), backdrop.darker());
        painter.fillRect(area, Qt::white);
        document->Paint(painter, number, area);
    }
}

void PageView::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void PageView::scrollContentsBy(int right, int down)
{
    viewport()->scroll(right, down);
    if (document && down != 0)
        Set_Page(Page_At(viewport()->height() / 2));
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// Sizes the pages, and keeps the same place in view.
void PageView::Arrange()
{
    if (!document)
        return;
    // The new ranges and value below may scroll and so set another page, hence the copy.
    const int kept_page = page;
    // Taken while the old sheet size still holds. It counts in sheets, so 2.5 is about halfway
    // down the third at any zoom.
    const double place = verticalScrollBar()->value() / static_cast<double>(Pitch());

    const QSizeF paper = document->Paper();
    // At least a gap each way, so that a tiny view cannot give a scale of zero or less.
    const QSize room = viewport()->size().shrunkBy({gap, gap, gap, gap}).expandedTo({gap, gap});
    // At 100 percent and 96 dots to the inch, 210 mm come to 794 pixels.
    const double pixels_per_mm = zoom == page_width ? room.width() / paper.width()
                                 : zoom == whole_page
                                     ? std::min(room.width() / paper.width(), room.height() / paper.height())
                                     : logicalDpiX() / 25.4 * zoom / 100;
    sheet = (paper * pixels_per_mm).toSize();

    horizontalScrollBar()->setRange(0, std::max(0, sheet.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, document->Page_Count() * Pitch() - gap - room.height()));
    verticalScrollBar()->setPageStep(room.height() + gap);
    verticalScrollBar()->setValue(qRound(place * Pitch()));
    Set_Page(std::min(kept_page, document->Page_Count()));
    viewport()->update();
}

void PageView::Set_Page(int number)
{
    page = number;
    emit Page_Changed();
}

int PageView::Page_At(int y) const
{
    // A sheet owns the gap above it, and space below the last sheet counts as the last page.
    return std::clamp((verticalScrollBar()->value() + y) / Pitch() + 1, 1, document->Page_Count());
}

int PageView::Pitch() const
{
    return sheet.height() + gap;
}

} // namespace corvanel
