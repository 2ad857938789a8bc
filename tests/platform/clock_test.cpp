#include "platform/clock.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace corvanel {
namespace {

TEST(Pauses, CountTheWorkDoneFirstWithinTheirTimeAndHandleEventsOnlyAfterIt)
{
    bool handled = false;
    bool handled_during_work = false;
    QElapsedTimer timer;
    timer.start();
    Pause_Seconds(1, [&] {
        QTimer::singleShot(0, [&] { handled = true; });
        QThread::msleep(700);
        handled_during_work = handled;
    });
    EXPECT_FALSE(handled_during_work);
    EXPECT_TRUE(handled);
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(timer.elapsed(), 1600) << "the pause began after its work";
}

} // namespace
} // namespace corvanel
