#include "platform/clock.h"

#include <gmock/gmock.h>

#include <QScopeGuard>
#include <QTimer>

namespace corvanel {
namespace {

using namespace std::chrono_literals;

TEST(Pauses, CountTheWorkDoneFirstWithinTheirTimeAndHandleEventsOnlyAfterIt)
{
    std::chrono::milliseconds now = 0ms;
    Fix_Steady_Time(now);
    const auto run_again = qScopeGuard([] { Fix_Steady_Time({}); });
    const auto pass = [&](std::chrono::milliseconds time) { Fix_Steady_Time(now += time); };
    // The time moves only as the event loop turns, a tenth of a second at each turn, for a few seconds.
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (now < 5s)
            pass(100ms);
    });
    turns.start(0);

    bool handled = false;
    bool handled_during_work = false;
    Pause_Seconds(1, [&] {
        QTimer::singleShot(0, [&] { handled = true; });
        pass(700ms);
        handled_during_work = handled;
    });
    EXPECT_FALSE(handled_during_work);
    EXPECT_TRUE(handled);
    // The turn in which the pause sees its time up may move the time once more.
    EXPECT_GE(now, 1000ms);
    EXPECT_LT(now, 1700ms) << "the pause began after its work, or did not go by its time";
}

} // namespace
} // namespace corvanel
