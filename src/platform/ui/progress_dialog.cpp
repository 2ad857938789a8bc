#include "platform/ui/progress_dialog.h"

#include <QApplication>
#include <QProgressDialog>

namespace corvanel {

ProgressDialog::ProgressDialog(QWidget* parent, const QString& caption, bool can_cancel)
    : dialog(std::make_unique<QProgressDialog>(caption, can_cancel ? "Cancel" : QString(), 0, 0, parent)),
      caption(caption)
{
    dialog->setObjectName("dlgProgress");
    dialog->setWindowTitle(caption);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(1000);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // Wide enough for the caption in the title bar.
    dialog->setMinimumWidth(360);
    if (!can_cancel)
        dialog->setCancelButton(nullptr);
}

ProgressDialog::~ProgressDialog() = default;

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
    if (dialog->maximum() != total)
        dialog->setMaximum(total);
    dialog->setLabelText(QString("%1: %2 of %3").arg(caption).arg(done).arg(total));
    dialog->setValue(done);
    QApplication::processEvents();
    return !dialog->wasCanceled();
}

} // namespace corvanel
