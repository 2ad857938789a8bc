#include "platform/ui/progress_dialog.h"

#include "platform/memory.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <vector>

namespace corvanel {
namespace {

// The innermost last.
std::vector<const ProgressDialog*> running;

// The user's input, and a close, which would run what a window does at its end.
bool Is_User_Input(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// Sees every event of the program before its receiver does.
class ProgressDialog::InputFilter : public QObject {
public:
    explicit InputFilter(const ProgressDialog& owner) : owner(owner) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A window handle hands its input on to a widget, where it is judged.
        if (running.empty() || running.back() != &owner || !Is_User_Input(*event) ||
            receiver->isWindowType() || owner.Takes_Input(receiver))
            return false;
        // An accepted override keeps the key from every shortcut; an accepted close would close.
        event->setAccepted(event->type() == QEvent::ShortcutOverride);
        return true;
    }

private:
    const ProgressDialog& owner;
};

ProgressDialog::ProgressDialog(QWidget* parent, const QString& caption, bool can_cancel)
    : focused(QApplication::focusWidget()), modal_before(QApplication::activeModalWidget()),
      dialog(std::make_unique<QProgressDialog>(caption, QString(), 0, 0, parent)), caption(caption),
      can_cancel(can_cancel), filter(std::make_unique<InputFilter>(*this))
{
    running.push_back(this);
    dialog->setObjectName("dlgProgress");
    dialog->setWindowTitle(caption);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(1000);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // Room for the caption in the title bar.
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(caption) + 240);
    dialog->setCancelButton(can_cancel ? Named<QPushButton>(dialog.get(), "cmdCancel", "Cancel") : nullptr);
    // Starts the second after which the dialog shows itself, also while a step takes long.
    dialog->setValue(0);
}

ProgressDialog::~ProgressDialog()
{
    // What was typed during the last step waits in the queue; it was meant for no window that comes next.
    QApplication::processEvents();
    filter.reset();
    std::erase(running, this);
    const bool shown = dialog->isVisible();
    dialog.reset();
    Return_Freed_Memory();
    if (shown && focused) {
        focused->activateWindow();
        focused->setFocus();
    }
}

Progress ProgressDialog::Callback()
{
    return [this](int done, int total) { return Step(done, total); };
}

bool ProgressDialog::Cancelled() const
{
    return dialog->wasCanceled();
}

bool ProgressDialog::Step(int done, int total)
{
    // Repainting at every step could cost more than the steps; some thirty times a second is smooth enough.
    constexpr qint64 repaint_ms = 30;
    if (repainted.isValid() && !repainted.hasExpired(repaint_ms) && (total == 0 || done < total))
        return !dialog->wasCanceled();
    repainted.start();
    if (dialog->maximum() != total)
        dialog->setMaximum(total);
    // Work that cannot count its steps shows that it goes on.
    dialog->setLabelText(total == 0 ? caption : QString("%1: %2 of %3").arg(caption).arg(done).arg(total));
    dialog->setValue(done);
    QApplication::processEvents();
    return !dialog->wasCanceled();
}

// Escape and the close box are Cancel in a dialog that has one; in any other they do nothing. A box that
// opens during the work, such as a failure's report, must be answered.
bool ProgressDialog::Takes_Input(const QObject* receiver) const
{
    const QWidget* box = QApplication::activeModalWidget();
    const bool box_of_the_work = box && box != dialog.get() && box != modal_before;
    for (const QObject* part = receiver; part; part = part->parent())
        if ((part == dialog.get() && can_cancel) || (part == box && box_of_the_work))
            return true;
    return false;
}

bool Is_Long_Work_Running()
{
    return !running.empty();
}

} // namespace corvanel
