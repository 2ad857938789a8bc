/*
 * Shows a real message box and answers it from within: Show queues the answer before the base
 * class blocks in the box, then waits for the focus to return. Both waits add up in
 * answer_wait_ms, which a caller can take off the time of a whole step.
 */
#include "bench/bench_desktop.h"

#include "bench/figures.h"
#include "support/clerk.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace corvanel {

bool BenchDesktop::Show(const Message& message)
{
    messages.push_back(message);
    // Fires in the box's own event loop, while the base class's Show below still blocks.
    QTimer::singleShot(0, [this] {
        const QPointer<QWidget> box = QApplication::activeModalWidget();
        Wait_For("the message box to show", [&] { return !box || box->windowHandle()->isExposed(); });
        Settle();
        box_painted_ms = Now_Ms();
        Wait_For("the message box to get the focus", [&] { return !box || box->isActiveWindow(); });
        answer_wait_ms += Now_Ms() - box_painted_ms;
        Type("{Enter}");
    });
    // The keys that follow go where the user's would: to the window that has the focus again.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    const bool answer = SystemDesktop::Show(message);
    const double answered = Now_Ms();
    Wait_For("the focus to come back",
             [&] { return !owner || !owner->isVisible() || owner->isActiveWindow(); });
    answer_wait_ms += Now_Ms() - answered;
    return answer;
}

double BenchDesktop::Now_Ms() const
{
    return Milliseconds(clock);
}

} // namespace corvanel
