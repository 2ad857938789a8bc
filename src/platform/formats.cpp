/*
 * Turns typed text into amounts, dates and times and back, through the C locale and hand-written
 * patterns, so that the system's settings play no part. Read_Amount does the numeric parsing and
 * Read_Whole rounds its result; Format_Plain trims what Format_Amount writes. Unreadable input
 * never throws: a number falls back to 0, a date or time to an invalid value. The one piece of
 * state is the date pattern, which the parsing does not consult.
 */
#include "platform/formats.h"

#include "platform/text.h"

#include <QLocale>
#include <QRegularExpression>

namespace corvanel {
namespace {

QString short_date_format = "dd/MM/yyyy";

// Needs a text that is not empty, which the pattern in Read_Date ensures. An unknown name gives 0,
// and a month of 0 makes the date invalid.
int Month_Number(const QString& text)
{
    if (Is_Digit(text.front()))
        return text.toInt();
    for (int month = 1; month <= 12; ++month)
        if (Same_Text(text, QLocale::c().monthName(month, QLocale::ShortFormat)))
            return month;
    return 0;
}

} // namespace

Currency Read_Amount(const QString& text)
{
    // Blanks go wherever they stand, so "1 250.5" reads as 1250.5.
    const QString number = QString(text).remove(' ');
    auto next = number.begin();
    const auto at_digit = [&] { return next != number.end() && Is_Digit(*next); };
    // Steps past the sign only when it is there, so a missing minus or point leaves the position
    // as it was.
    const auto take = [&](char sign) { return next != number.end() && *next == sign && ++next; };

    const bool negative = take('-');
    Currency amount;
    for (; at_digit(); ++next)
        amount = amount * 10 + Currency::Units(next->digitValue());

    if (take('.')) {
        // Ten-thousandths are the fourth place; twelve are ample to round them by.
        constexpr int places = 12;
        // "12.5" gives a fraction of 5 over 10. Twelve digits keep both numbers well inside 64
        // bits; further digits are not read.
        qint64 fraction = 0;
        qint64 denominator = 1;
        for (int place = 0; place < places && at_digit(); ++place, ++next) {
            fraction = fraction * 10 + next->digitValue();
            denominator *= 10;
        }
        amount += Currency::Units(1).Scaled(fraction, denominator, Rounding::HalfToEven);
    }
    return negative ? Currency() - amount : amount;
}

qint64 Read_Whole(const QString& text)
{
    return Read_Amount(text).Whole(Rounding::HalfToEven);
}

bool Is_Numeric(const QString& text)
{
    static const QRegularExpression number(R"(\A *-?([0-9]+\.?[0-9]*|\.[0-9]+) *\z)");
    return number.match(text).hasMatch();
}

QString Format_Amount(Currency amount, int decimals)
{
    // The sign is taken after rounding, so -0.001 with two decimals is "0.00" without a minus. The
    // padding keeps leading zeros: for 1.05 the remainder 500 becomes "0500", then "05".
    const qint64 raw = amount.Rounded(decimals, Rounding::HalfAwayFromZero).Raw();
    QString text = QString::number(qAbs(raw) / Currency::scale);
    if (decimals > 0)
        text += '.' + QString::number(qAbs(raw) % Currency::scale).rightJustified(4, '0').left(decimals);
    return raw < 0 ? '-' + text : text;
}

QString Format_Plain(Currency amount)
{
    // Four decimals guarantee a point, which stops the loop before the zeros of the whole part:
    // "1500.0000" becomes "1500.", then "1500".
    QString text = Format_Amount(amount, 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QString Format_Date(QDate date, const QString& pattern)
{
    return QLocale::c().toString(date, pattern);
}

QString Format_Time(QTime time)
{
    return QLocale::c().toString(time, "HH:mm");
}

QDate Read_Date(const QString& text)
{
    // The (?| group numbers both alternatives alike, so day and month are captures 1 and 2 with or
    // without separators.
    static const QRegularExpression day_month_year(
        R"(\A(?|([0-9]{1,2})[-/.]([0-9]{1,2}|[A-Za-z]{3})[-/.]|([0-9]{2})([0-9]{2}))([0-9]{2}|[1-9][0-9]{3})\z)");
    const auto match = day_month_year.match(Trim(text));
    if (!match.hasMatch())
        return {};
    const int year = match.captured(3).toInt();
    // A year of two digits counts from 2000. A day that does not exist, such as 30/02, passes the
    // pattern but makes an invalid QDate.
    return {year < 100 ? 2000 + year : year, Month_Number(match.captured(2)), match.captured(1).toInt()};
}

QTime Read_Time(const QString& text)
{
    static const QRegularExpression hours_minutes(R"(\A([0-9]{1,2})(?:[:.]?([0-9]{2}))?\z)");
    // For "905" the hours give back a digit, so it reads as 09:05; "9" captures no minutes, which
    // convert to 0.
    const auto match = hours_minutes.match(Trim(text));
    return match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt()) : QTime();
}

void Set_Date_Format(const QString& pattern)
{
    short_date_format = pattern;
}

QString Short_Date_Format()
{
    return short_date_format;
}

} // namespace corvanel
