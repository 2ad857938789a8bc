#include "platform/input_rule.h"

#include "platform/formats.h"
#include "platform/text.h"

#include <algorithm>

namespace corvanel {
namespace {

constexpr int longest_number = 14;

bool Allows(Keys keys, QChar key)
{
    switch (keys) {
    case Keys::NoApostrophe:
        return key != u'\'';
    case Keys::Digits:
    case Keys::DigitsAndDots:
        return Allow_Numeric_Key(keys == Keys::DigitsAndDots, key);
    case Keys::DateOrTime:
        return Is_Digit(key) || QStringView(u"-/.:").contains(key);
    case Keys::Any:
        break;
    }
    return true;
}

bool Is_Within(const QString& number, Currency maximum, int decimals)
{
    const qsizetype point = number.indexOf('.');
    if (point >= 0 && (number.count('.') > 1 || number.size() - point - 1 > decimals))
        return false;
    return number.size() <= longest_number && Read_Amount(number) <= maximum;
}

} // namespace

bool Allow_Numeric_Key(bool allow_dot, QChar key)
{
    return Is_Digit(key) || (allow_dot && key == u'.');
}

InputRule InputRule::Number(qint64 maximum, int decimals)
{
    return {.keys = decimals > 0 ? Keys::DigitsAndDots : Keys::Digits,
            .maximum = Currency::Units(maximum),
            .decimals = decimals};
}

QString InputRule::Admit(const QString& before, const QString& typed, const QString& after) const
{
    const bool is_text = keys == Keys::Any || keys == Keys::NoApostrophe;
    QString admitted = typed;
    admitted.removeIf([this](QChar key) { return !Allows(keys, key); });
    if (max_length > 0)
        admitted.truncate(std::max<qsizetype>(0, max_length - before.size() - after.size()));
    if (!admitted.isEmpty() && admitted.back().isHighSurrogate())
        admitted.chop(1);

    // What is left of "1,200.50" without its separators would be quite another number.
    if (!is_text && admitted != typed.trimmed())
        return {};
    if (maximum && !Is_Within(before + admitted + after, *maximum, decimals))
        return {};
    return admitted;
}

bool InputRule::Allows_Deletion(const QString& from, const QString& to) const
{
    const bool loses_point = from.contains('.') && !to.contains('.');
    return !maximum || !loses_point || Is_Within(to, std::max(*maximum, Read_Amount(from)), decimals);
}

} // namespace corvanel
