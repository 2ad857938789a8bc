#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>

// Numbers, dates and month names are read and written the same under every system locale.
namespace corvanel {

// The number with which a text begins, blanks ignored; 0 when there is none. "12.5.3" reads as 12.5.
Currency Read_Amount(const QString& text);
// The same as a whole number, a half going to the even neighbour.
qint64 Read_Whole(const QString& text);
// Whether the whole text is one plain decimal number.
bool Is_Numeric(const QString& text);

// With a fixed number of decimals, a half going away from zero: 1250.50, 151.
QString Format_Amount(Currency amount, int decimals = 2);
// With as many decimals as the amount has: 1500, 1500.5.
QString Format_Plain(Currency amount);

// `pattern` is Qt's: "dd-MM-yyyy", "dd/MMM/yyyy". An invalid date gives "".
QString Format_Date(QDate date, const QString& pattern);
QString Format_Time(QTime time);
// Day first: 05-04-2024, 5/4/24, 05042024, 05/Apr/2024. Anything else gives an invalid date.
QDate Read_Date(const QString& text);
// On the 24-hour clock: 09:05, 9.05, 0905, 9. Anything else gives an invalid time.
QTime Read_Time(const QString& text);

// The pattern of this application's date fields.
void Set_Date_Format(const QString& pattern);
QString Short_Date_Format();

} // namespace corvanel
