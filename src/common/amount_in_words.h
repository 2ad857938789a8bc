#pragma once

#include <QString>

// Amounts in English words, grouped in crores, lakhs, thousands and hundreds. Every word ends with a blank.
namespace corvanel {

// False, with the reason in `rupees` and `paise` untouched, when the amount is no number or 100 crore or
// more.
bool Convert_Number_To_Words(const QString& amount, QString& rupees, QString& paise);

// At most nine digits; "" for "0".
QString Digits_To_Words(const QString& digits);

} // namespace corvanel
