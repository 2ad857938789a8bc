#pragma once

#include "platform/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QProgressDialog;

namespace corvanel {

// A modal dialog with a step count for work on the one thread that can take more than a second. It appears
// only once the work has run that long, and repaints the program at every step.
class ProgressDialog {
public:
    ProgressDialog(QWidget* parent, const QString& caption, bool can_cancel);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // To be handed to the work; valid while this dialog lives.
    Progress Callback();
    bool Cancelled() const;

private:
    bool Step(int done, int total);

    // A dialog that has come and gone would leave the focus nowhere.
    QPointer<QWidget> focused;
    QElapsedTimer repainted;
    std::unique_ptr<QProgressDialog> dialog;
    QString caption;
};

} // namespace corvanel
