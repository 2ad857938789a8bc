/*
 * Does exact money arithmetic by widening each operation to 128 bits before it can overflow, then
 * narrowing the amount back to 64 bits in `Checked`, which throws if it does not fit. What needs
 * rounding goes through `Divide` first.
 */
#include "platform/currency.h"

#include "platform/error.h"

#include <limits>

namespace corvanel {
namespace {

using Wide = __int128_t;

Currency Checked(Wide raw)
{
    // The range is symmetric, so the lowest 64-bit value is refused too and the negative of an
    // accepted amount fits.
    constexpr Wide limit = std::numeric_limits<qint64>::max();
    if (raw > limit || raw < -limit)
        throw Error(error_number::overflow, "Overflow: the amount is too large.");
    return Currency::From_Raw(static_cast<qint64>(raw));
}

Wide Divide(Wide dividend, Wide divisor, Rounding rounding)
{
    if (divisor == 0)
        throw Error(error_number::invalid_value, "Division by zero.");
    // The sign is set aside so that both roundings work on magnitudes: at -25000 / 10000 the
    // quotient is 2 and the rest exactly half, which gives -2 to even and -3 away from zero.
    const bool negative = (dividend < 0) != (divisor < 0);
    dividend = dividend < 0 ? -dividend : dividend;
    divisor = divisor < 0 ? -divisor : divisor;

    Wide quotient = dividend / divisor;
    const Wide twice_rest = dividend % divisor * 2;
    const bool half_goes_up = rounding == Rounding::HalfAwayFromZero || quotient % 2 != 0;
    if (twice_rest > divisor || (twice_rest == divisor && half_goes_up))
        ++quotient;
    return negative ? -quotient : quotient;
}

} // namespace

Currency Currency::Units(qint64 whole_units)
{
    return Checked(Wide(whole_units) * scale);
}

qint64 Currency::Whole(Rounding rounding) const
{
    return static_cast<qint64>(Divide(raw, scale, rounding));
}

Currency Currency::Rounded(int decimals, Rounding rounding) const
{
    // With two decimals the step falls from 10000 to 100, so 12350 becomes 123.5 steps, then 124
    // to even, and is stored as 12400. From four decimals on the step is 1 and nothing changes.
    qint64 step = scale;
    for (int kept = 0; kept < decimals && step > 1; ++kept)
        step /= 10;
    return Checked(Divide(raw, step, rounding) * step);
}

Currency Currency::Scaled(qint64 numerator, qint64 denominator, Rounding rounding) const
{
    return Checked(Divide(Wide(raw) * numerator, denominator, rounding));
}

Currency Currency::operator+(Currency other) const
{
    return Checked(Wide(raw) + other.raw);
}

Currency Currency::operator-(Currency other) const
{
    return Checked(Wide(raw) - other.raw);
}

Currency Currency::operator*(qint64 factor) const
{
    return Checked(Wide(raw) * factor);
}

} // namespace corvanel
