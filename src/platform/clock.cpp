#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace corvanel {
namespace {

std::optional<QDateTime> fixed_moment;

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

void Pause_Seconds(int seconds, const std::function<void()>& first)
{
    const QDeadlineTimer end(std::chrono::seconds(seconds), Qt::PreciseTimer);
    if (first)
        first();
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(end.remainingTimeAsDuration()));
    loop.exec();
}

} // namespace corvanel
