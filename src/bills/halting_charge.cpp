#include "bills/halting_charge.h"

namespace corvanel {
namespace {

constexpr qint64 minutes_per_hour = 60;
constexpr qint64 minutes_per_day = 24 * minutes_per_hour;

// Counted on the calendar and the clock face, so that a change of the clocks alters no charge.
qint64 Minutes_Stayed(const Halt& halt)
{
    return halt.in_date.daysTo(halt.out_date) * minutes_per_day + halt.in_time.secsTo(halt.out_time) / 60;
}

Duration Duration_Of(qint64 minutes, const QString& minute_mark)
{
    const auto part = [](qint64 count, const QString& unit) {
        return count > 0 ? QString::number(count) + unit : QString();
    };
    const qint64 left_over = minutes % minutes_per_hour;
    return {part(minutes / minutes_per_day, "D ") + part(minutes % minutes_per_day / minutes_per_hour, "H ") +
                part(left_over, minute_mark),
            part(minutes / minutes_per_hour, "Hours ") + part(left_over, "Min.")};
}

// Up to 15 minutes past the hour are free, up to 45 count as half an hour, more as a whole one. The rate is
// charged as set, paise included; half of it is rounded to the paisa.
Currency Charge_For(qint64 minutes, Currency rate)
{
    if (minutes <= 0)
        return {};
    const qint64 left_over = minutes % minutes_per_hour;
    const qint64 hours = minutes / minutes_per_hour + (left_over > 45 ? 1 : 0);
    const bool half_hour = left_over > 15 && left_over <= 45;
    const Currency half_rate = rate.Scaled(1, 2, Rounding::HalfToEven).Rounded(2, Rounding::HalfToEven);
    return rate * hours + (half_hour ? half_rate : Currency{});
}

} // namespace

bool Has_Valid_Moments(const Halt& halt)
{
    return halt.in_date.isValid() && halt.in_time.isValid() && halt.out_date.isValid() &&
           halt.out_time.isValid();
}

Halt Calculate_Halting_Duration(Halt halt)
{
    const qint64 stayed = Has_Valid_Moments(halt) ? Minutes_Stayed(halt) : 0;
    const qint64 charged = stayed - halt.standard_hours * minutes_per_hour;
    halt.stay = Duration_Of(stayed, "M");
    halt.charged = Duration_Of(charged, "M ");
    halt.amount = Charge_For(charged, halt.rate);
    return halt;
}

} // namespace corvanel
