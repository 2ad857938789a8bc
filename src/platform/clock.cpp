#include "platform/clock.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

namespace corvanel {
namespace {

std::optional<QDateTime> fixed_moment;
std::optional<std::chrono::nanoseconds> fixed_steady_time;

} // namespace

QDateTime Now()
{
    return fixed_moment ? *fixed_moment : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void Fix_Clock(std::optional<QDateTime> moment)
{
    fixed_moment = std::move(moment);
}

std::chrono::nanoseconds Steady_Time()
{
    return fixed_steady_time ? *fixed_steady_time : std::chrono::steady_clock::now().time_since_epoch();
}

void Fix_Steady_Time(std::optional<std::chrono::nanoseconds> moment)
{
    fixed_steady_time = moment;
}

void Pause_Seconds(int seconds, const std::function<void()>& first)
{
    const auto end = Steady_Time() + std::chrono::seconds(seconds);
    if (first)
        first();
    const auto remaining = [&] { return std::chrono::ceil<std::chrono::milliseconds>(end - Steady_Time()); };
    QEventLoop loop;
    // Wakes the loop when the time is up. The time is read again whenever the loop has dealt with what came,
    // so that a fixed time ends the pause as soon as it is moved far enough.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    const auto check = [&] {
        if (remaining().count() <= 0)
            loop.quit();
        else if (!timer.isActive())
            timer.start(remaining());
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, check);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     check);
    loop.exec();
}

} // namespace corvanel
