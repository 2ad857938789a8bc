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
// only once the work has run that long, and repaints the program at every step. From its making to its end
// no key, click, wheel or close reaches a window of the program, hidden as the dialog may still be, except
// the dialog itself when it can cancel and a box that opens meanwhile: what the user types is dropped, never
// kept for later.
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
    class InputFilter;

    bool Step(int done, int total);
    bool Takes_Input(const QObject* receiver) const;

    // A dialog that has come and gone would leave the focus nowhere.
    QPointer<QWidget> focused;
    QPointer<QWidget> modal_before;
    QElapsedTimer repainted;
    std::unique_ptr<QProgressDialog> dialog;
    QString caption;
    bool can_cancel;
    std::unique_ptr<InputFilter> filter;
};

// While a progress dialog lives, no command may start: it would run inside the work.
bool Is_Long_Work_Running();

} // namespace corvanel
