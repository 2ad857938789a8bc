/*
 * Spells a money amount out in words, rupees and paise apart. The amount is checked, read as
 * Currency, formatted and split at the decimal point. Both halves go through Digits_To_Words,
 * which takes off groups from crores down and leaves what is below a hundred to Below_Hundred.
 */
#include "common/amount_in_words.h"

#include "platform/formats.h"

#include <array>

namespace corvanel {
namespace {

constexpr int most_digits = 9;

// The spellings are those that the firm's bills carry.
QString Get_Ones(int digit)
{
    constexpr std::array words{"",      "One ", "Two ",   "Three ", "Four ",
                               "Five ", "Six ", "Seven ", "Eight ", "Nine "};
    return words.at(digit);
}

QString Get_Teens(int number)
{
    constexpr std::array words{"Ten ",     "Elevan ",  "Twelve ",    "Thirteen ", "Fourteen ",
                               "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Ninenteen "};
    return words.at(number - 10);
}

QString Get_Tens(int digit)
{
    constexpr std::array words{"",       "Ten ",   "Twenty ",  "Thirty ", "Fourty ",
                               "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninenty "};
    return words.at(digit);
}

// Ten to nineteen are single words, so they cannot be put together from tens and ones.
QString Below_Hundred(int number)
{
    return number / 10 == 1 ? Get_Teens(number) : Get_Tens(number / 10) + Get_Ones(number % 10);
}

} // namespace

bool Convert_Number_To_Words(const QString& amount, QString& rupees, QString& paise)
{
    const auto refuse = [&](const QString& reason) {
        rupees = reason;
        return false;
    };
    if (!Is_Numeric(amount))
        return refuse("Not a number");
    // Asked before the amount is read as money, which could not hold every number, and again once it is
    // rounded.
    if (qAbs(amount.toDouble()) >= 1e9)
        return refuse("Num too big");
    const Currency money = Read_Amount(amount);
    // The sign is dropped, so -5 reads as 5.
    const QStringList parts = Format_Amount(money).remove('-').split('.');
    if (parts.first().size() > most_digits)
        return refuse("Num too big");

    // Only an amount of zero reads Zero: 12.00 leaves `paise` empty, and 0.50 leaves `rupees`
    // empty.
    rupees = money.Is_Zero() ? "Zero" : Digits_To_Words(parts.first());
    paise = money.Is_Zero() ? "Zero" : Digits_To_Words(parts.last());
    return true;
}

QString Digits_To_Words(const QString& digits)
{
    constexpr std::array groups{std::pair{10'000'000, "Crore "}, std::pair{100'000, "Lakh "},
                                std::pair{1'000, "Thousand "}, std::pair{100, "Hundred "}};
    QString words;
    int rest = digits.toInt();
    // 12345678 gives 1 crore, 23 lakh, 45 thousand, 6 hundred and 78. With nine digits at most, no
    // quotient exceeds 99.
    for (const auto& [size, name] : groups) {
        if (rest >= size)
            words += Below_Hundred(rest / size) + name;
        rest %= size;
    }
    return words + Below_Hundred(rest);
}

} // namespace corvanel
