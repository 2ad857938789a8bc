#pragma once

#include "common/keyboard.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace corvanel {

class frmSplash : public QLabel {
public:
    frmSplash();

    // Shows the splash until its time is up, Enter is pressed or it is double-clicked, and in any case until
    // `meanwhile` has ended, so that the screen never stands empty while the program is busy. `meanwhile`
    // runs once, as soon as the splash is on screen, and in any case before Run returns.
    void Run(const std::function<void()>& meanwhile);

    // The keys typed while the splash was up, but for the Enter that closed it: the login takes them.
    TypedKeys Typed_Ahead() { return std::exchange(typed_ahead, {}); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer Timer1;
    QEventLoop loop;
    std::function<void()> work;
    bool working = false;
    bool closing = false;
    bool closing_after_work = false;
    bool drained = false;
    TypedKeys typed_ahead;

    void Work();
};

} // namespace corvanel
