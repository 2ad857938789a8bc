#include "platform/typed_date.h"

#include "platform/text.h"

#include <algorithm>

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

    const int number = typed[part].toInt();
    if (number > 0 && (!Is_Digit(key) || typed[part].size() == 2 || number * 10 > largest)) {
        typed[part] = typed[part].rightJustified(2, '0');
        part = static_cast<Part>(part + 1);
    }
}

void TypedDate::Backspace()
{
    if (!Is_Part_Begun() && part != Day)
        part = static_cast<Part>(part - 1);
    typed[part].chop(1);
}

QDate TypedDate::Date() const
{
    const auto number = [this](Part of, int otherwise) {
        return typed[of].toInt() > 0 ? typed[of].toInt() : otherwise;
    };
    const int year = Is_Complete()             ? number(Year, shown.year())
                     : typed[Year].size() == 2 ? 2000 + typed[Year].toInt()
                                               : shown.year();
    const QDate first(year, number(Month, shown.month()), 1);
    return first.addDays(std::min(number(Day, shown.day()), first.daysInMonth()) - 1);
}

QStringList TypedDate::Texts() const
{
    QStringList texts = Date().toString("dd MM yyyy").split(' ');
    for (const Part each : {Day, Month, Year})
        if (!typed[each].isEmpty())
            texts[each] = typed[each];
    return texts;
}

} // namespace corvanel
