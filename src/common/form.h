#pragma once

#include "platform/error_report.h"
#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"

#include <QWidget>

namespace corvanel {

// What every window has in common, as a child of the main window or as a modal dialog. The constructor is
// the window's load: when it throws, the window does not open.
class Form : public QWidget {
public:
    Form(const QString& name, const QString& caption);

    // Centred on the screen; returns when the window has closed.
    void Show_Modal();

    // Whether a button reads "&Save", by which windows tell that another is being edited.
    bool Shows_Save() const;
    // The close guard: a window that refuses says why.
    virtual bool May_Close() { return true; }
    // The window has opened, or the user has turned to it from another.
    virtual void Activated() {}
    // Child windows have a fixed size unless they open maximised.
    virtual bool Opens_Maximised() const { return false; }

protected:
    // Connects a handler of a control; a failure that it does not guard itself ends in the error report.
    template <class Control, class Sender, class... Arguments, class Handler>
    void On(Control* control, void (Sender::*signal)(Arguments...), Handler handler)
    {
        connect(control, signal, this, [this, control, handler](Arguments... arguments) {
            Guarded(windowTitle(), control->objectName(), [&] {
                if constexpr (std::is_invocable_v<Handler>)
                    handler();
                else
                    handler(arguments...);
            });
        });
    }
    // A click while long work runs does nothing, since the handler would run inside that work.
    void On_Click(QAbstractButton* button, const std::function<void()>& handler);

    // Esc presses the cancel button; Enter presses the default one unless the focused control takes it.
    void Set_Cancel_Button(QAbstractButton* button) { cancel_button = button; }
    void Set_Default_Button(QPushButton* button);
    // A "&Close" button that closes the window and is its cancel button.
    Button* Close_Button();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAbstractButton* cancel_button = nullptr;
    QAbstractButton* default_button = nullptr;
    QPointer<QWidget> last_focused;
    std::function<void()> end_modal;
};

// A failed check: shows the message, puts the focus on `field` if there is one, and returns false.
bool Refuse(const QString& message, QWidget* field = nullptr);

} // namespace corvanel
