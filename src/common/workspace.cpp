#include "common/workspace.h"

#include "common/form_position.h"
#include "platform/desktop.h"
#include "platform/ui/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace corvanel {
namespace {

Workspace* current_workspace = nullptr;

// Moves the scroll bar so that the span from `start` to `end` (in the view, of `length`) comes into it, its
// start first when it does not fit.
void Bring_Into_View(QScrollBar* bar, int start, int end, int length)
{
    constexpr int margin = 8;
    int shift = 0;
    if (end > length)
        shift = std::min(end - length + margin, start);
    if (start - shift < 0)
        shift = start - margin;
    bar->setValue(bar->value() + shift);
}

QMdiSubWindow* Frame_Of(const Form* form)
{
    return static_cast<QMdiSubWindow*>(form->parentWidget());
}

} // namespace

Workspace::Workspace()
{
    current_workspace = this;
    setOption(DontMaximizeSubWindowOnActivation);
    setActivationOrder(ActivationHistoryOrder);
    setFrameShape(NoFrame);
    // A window larger than a small screen stays whole, and the workspace scrolls to it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow_Focus(now); });
    // Queued, so that a guard's message comes after the window is up.
    connect(this, &QMdiArea::subWindowActivated, this, &Workspace::Notice_Activation, Qt::QueuedConnection);
}

Workspace::~Workspace()
{
    // The windows going with the workspace still move the focus.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    current_workspace = nullptr;
}

bool Workspace::Exists()
{
    return current_workspace != nullptr;
}

Workspace& Workspace::Current()
{
    if (!current_workspace)
        throw Error(error_number::unexpected, "The main window is not open.");
    return *current_workspace;
}

Form* Workspace::Front_Form() const
{
    const QMdiSubWindow* frame = currentSubWindow();
    auto* form = frame ? static_cast<Form*>(frame->widget()) : nullptr;
    return forms.contains(form) ? form : nullptr;
}

void Workspace::Send_User_To(Form* form)
{
    last_activated = form;
    Bring_To_Front(form);
}

bool Workspace::Turns_User_Away(const Form* form)
{
    if (form != Front_Form())
        return false;
    Notice_Activation();
    return form != Front_Form();
}

bool Workspace::Close_All()
{
    const QList<Form*> open = forms;
    for (Form* form : open) {
        if (!form->May_Close()) {
            Send_User_To(form);
            return false;
        }
    }
    return std::ranges::all_of(open, &QWidget::close);
}

void Workspace::Release(Form* form)
{
    if (!forms.removeOne(form))
        return;
    Save_Form_Position(Frame_Of(form), form->windowTitle());
    Frame_Of(form)->close();
    if (forms.isEmpty())
        emit Emptied();
}

void Workspace::Set_Background(const QPixmap& picture)
{
    background = picture;
    scaled_background = {};
    viewport()->update();
}

void Workspace::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), colour::window);
    if (background.isNull())
        return;
    const QSize covering = background.size().scaled(viewport()->size(), Qt::KeepAspectRatioByExpanding);
    if (scaled_background.size() != covering)
        scaled_background = background.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((viewport()->width() - covering.width()) / 2, viewport()->height() - covering.height(),
                       scaled_background);
}

Form* Workspace::Adopt(std::unique_ptr<Form> owned)
{
    Form* form = owned.release();
    const bool maximised = form->Opens_Maximised();
    Qt::WindowFlags buttons = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (maximised)
        buttons |= Qt::WindowMaximizeButtonHint;
    // Adding the window to its frame would forget where it wants the focus.
    QWidget* first_focus = form->focusWidget();
    QMdiSubWindow* frame = addSubWindow(form, buttons);
    frame->setFocusProxy(form);
    forms << form;

    // The frame's own layout would otherwise shrink it to its content's minimum.
    frame->layout()->setSizeConstraint(maximised ? QLayout::SetMinimumSize : QLayout::SetNoConstraint);
    const QSize minimum = frame->minimumSizeHint();
    const QSize size = frame->sizeHint().boundedTo(Room_Left_By(minimum)).expandedTo(minimum);
    maximised ? frame->resize(size) : frame->setFixedSize(size);
    Load_Form_Position(frame, form->windowTitle());
    Fit_Form_In_Main(frame, Room_Left_By(size));
    maximised ? frame->showMaximized() : frame->show();
    if (first_focus && first_focus->isEnabled())
        first_focus->setFocus();
    return form;
}

// A window wider than the view brings a scroll bar that takes from its height, and one taller from its width.
QSize Workspace::Room_Left_By(QSize window) const
{
    QSize room = viewport()->size();
    const int bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool scrolls_across = horizontalScrollBar()->isVisible();
    bool scrolls_down = verticalScrollBar()->isVisible();
    for (int pass = 0; pass < 2; ++pass) {
        if (!scrolls_across && window.width() > room.width()) {
            scrolls_across = true;
            room.rheight() -= bar_width;
        }
        if (!scrolls_down && window.height() > room.height()) {
            scrolls_down = true;
            room.rwidth() -= bar_width;
        }
    }
    return room;
}

void Workspace::Bring_To_Front(Form* form)
{
    QWidget* focus = form->focusWidget();
    setActiveSubWindow(Frame_Of(form));
    Frame_Of(form)->raise();
    (focus && focus->isEnabled() && focus->isVisible() ? focus : form)->setFocus();
}

void Workspace::Follow_Focus(QWidget* focus)
{
    disconnect(following_cell);
    if (!focus || !viewport()->isAncestorOf(focus))
        return;
    // Queued: a window that has just opened has not yet given the scroll bars their range.
    QMetaObject::invokeMethod(
        this, [this, control = QPointer(focus)] { control ? Scroll_To(control) : void(); },
        Qt::QueuedConnection);
    // In a grid the focus stays while it moves from cell to cell.
    if (const auto* view = qobject_cast<QAbstractItemView*>(focus); view && view->selectionModel())
        following_cell = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                 [this, view] { Scroll_To(view); });
}

void Workspace::Scroll_To(const QWidget* control)
{
    QRect area(control->mapTo(viewport(), QPoint()), control->size());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control);
        view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex());
        area = QRect(view->viewport()->mapTo(viewport(), cell.topLeft()), cell.size());
    } else {
        // A field's caption stands above it, and comes into view with it.
        area.setTop(area.top() - control->fontMetrics().lineSpacing());
    }
    // The scroll bars may have their range and not yet their place.
    QSize view = maximumViewportSize();
    const int bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum())
        view.rheight() -= bar_width;
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        view.rwidth() -= bar_width;
    Bring_Into_View(horizontalScrollBar(), area.left(), area.right() + 1, view.width());
    Bring_Into_View(verticalScrollBar(), area.top(), area.bottom() + 1, view.height());
}

// Qt also reports an activation when the application loses the focus and regains it, as it does around every
// message box. Only a change of window counts here.
void Workspace::Notice_Activation()
{
    Form* form = Front_Form();
    if (!form || form == last_activated)
        return;
    last_activated = form;
    form->Activated();
}

bool Is_All_Forms_Closed()
{
    const QList<Form*> open = Workspace::Current().Forms();
    if (!open.isEmpty())
        Show_Critical("Please Close " + open.first()->windowTitle());
    return open.isEmpty();
}

Form* Report_Other_Edited_Form(const Form* asking)
{
    for (Form* form : Workspace::Current().Forms()) {
        if (form != asking && form->Shows_Save()) {
            Show_Critical("Please Save or Cancel Changes in " + form->windowTitle());
            return form;
        }
    }
    return nullptr;
}

} // namespace corvanel
