#include "platform/ui/progress_dialog.h"

#include <QApplication>
#include <QProgressDialog>

namespace corvanel {

ProgressDialog::ProgressDialog(QWidget* parent, const QString& caption, bool can_cancel)
    : focused(QApplication::focusWidget()),
      dialog(std::make_unique<QProgressDialog>(caption, can_cancel ? "Cancel" : QString(), 0, 0, parent)),
      caption(caption)
{
    dialog->setObjectName("dlgProgress");
    dialog->setWindowTitle(caption);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(1000);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // Room for the caption in the title bar.
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(caption) + 240);
    if (!can_cancel)
        dialog->setCancelButton(nullptr);
    // Starts the second after which the dialog shows itself, also while a step takes long.
    dialog->setValue(0);
}

ProgressDialog::~ProgressDialog()
{
    const bool shown = dialog->isVisible();
    dialog.reset();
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
    if (repainted.isValid() && !repainted.hasExpired(repaint_ms) && done < total)
        return !dialog->wasCanceled();
    repainted.start();
    if (dialog->maximum() != total)
        dialog->setMaximum(total);
    dialog->setLabelText(QString("%1: %2 of %3").arg(caption).arg(done).arg(total));
    dialog->setValue(done);
    QApplication::processEvents();
    return !dialog->wasCanceled();
}

} // namespace corvanel
