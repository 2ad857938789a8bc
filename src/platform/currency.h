#pragma once

#include <QtGlobal>

#include <compare>

namespace corvanel {

enum class Rounding { HalfToEven, HalfAwayFromZero };

// Money as a 64-bit count of ten-thousandths. A result that does not fit throws; nothing wraps.
class Currency {
public:
    static constexpr qint64 scale = 10'000;

    constexpr Currency() = default;
    static Currency Units(qint64 whole_units);
    static constexpr Currency From_Raw(qint64 ten_thousandths) { return Currency(ten_thousandths); }

    constexpr qint64 Raw() const { return raw; }
    constexpr bool Is_Positive() const { return raw > 0; }
    constexpr bool Is_Zero() const { return raw == 0; }

    qint64 Whole(Rounding rounding) const;
    Currency Rounded(int decimals, Rounding rounding) const;
    // This amount x numerator / denominator, rounded once.
    Currency Scaled(qint64 numerator, qint64 denominator, Rounding rounding) const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(qint64 factor) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 raw) : raw(raw) {}

    qint64 raw = 0;
};

} // namespace corvanel
