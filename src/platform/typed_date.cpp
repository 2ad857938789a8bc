/*
 * Builds a date from single keys typed as day, then month, then year, and takes parts not yet
 * typed from `shown`.
 */
#include "platform/typed_date.h"

#include "platform/text.h"

namespace corvanel {

void TypedDate::Type(QChar key)
{
    if (part == Year) {
        if (Is_Digit(key))
            typed[Year] += key;
        return;
    }
    const int largest = part == Day ? 31 : 12;
    if (const QString longer = typed[part] + key;
        Is_Digit(key) && longer.toInt() <= largest && longer != "00")
        typed[part] = longer;

    // A part ends on a key that is no digit, on its second digit, or when no second digit could
    // fit: day `4` becomes `04` at once, as 40 exceeds 31, while `3` waits. A lone `0` waits too.
    const int number = typed[part].toInt();
    if (number > 0 && (!Is_Digit(key) || typed[part].size() == 2 || number * 10 > largest)) {
        typed[part] = typed[part].rightJustified(2, '0');
        part = static_cast<Part>(part + 1);
    }
}

void TypedDate::Backspace()
{
    // With `04` typed and the month not begun, one press goes back to the day and leaves `0`.
    if (!Is_Part_Begun() && part != Day)
        part = static_cast<Part>(part - 1);
    typed[part].chop(1);
}

// What a part reads as just now: two digits of a year stand for this century, fewer or three for nothing yet.
int TypedDate::Number(Part of) const
{
    const int number = typed[of].toInt();
    if (of == Year)
        return Is_Complete() && number > 0 ? number : typed[Year].size() == 2 ? 2000 + number : shown.year();
    return number > 0 ? number : of == Day ? shown.day() : shown.month();
}

QDate TypedDate::Date() const
{
    // Type() limits each part on its own, so day 31 with month 2 gives an invalid `QDate`.
    return {Number(Year), Number(Month), Number(Day)};
}

QStringList TypedDate::Texts() const
{
    QStringList texts;
    for (const Part each : {Day, Month, Year})
        texts << (typed[each].isEmpty()
                      ? QString::number(Number(each)).rightJustified(each == Year ? 4 : 2, '0')
                      : typed[each]);
    return texts;
}

} // namespace corvanel
