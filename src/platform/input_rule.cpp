/*
 * Decides what may be typed, pasted or deleted under a rule, and words the reason when it may not.
 * Admit and Refusal both run Judge and take one half of its result each, so the two cannot
 * disagree. Judge filters the characters, then applies the length, and last tests the whole number
 * that would result. Text may be admitted in part, a number only as a whole.
 */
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

QString What_Goes(Keys keys)
{
    switch (keys) {
    case Keys::Digits:
        return "only digits go here";
    case Keys::DigitsAndDots:
        return "only digits and a point go here";
    case Keys::DateOrTime:
        return "only digits and the marks - / . : go here";
    case Keys::Any:
    case Keys::NoApostrophe:
        break;
    }
    return {};
}

// Why the number is not one from 0 to `maximum` with at most `decimals` decimals; "" when it is.
QString Beyond(const QString& number, Currency maximum, int decimals)
{
    const qsizetype point = number.indexOf('.');
    if (number.count('.') > 1)
        return "only one point goes here";
    // "12.345" has its point at 2, so 6 - 2 - 1 = 3 decimals.
    if (point >= 0 && number.size() - point - 1 > decimals)
        return decimals == 0   ? QString("only whole numbers go here")
               : decimals == 1 ? QString("at most 1 decimal goes here")
                               : QString("at most %1 decimals go here").arg(decimals);
    // The point counts towards the length. Testing this before Read_Amount keeps overlong input
    // from being read as an amount.
    if (number.size() > longest_number)
        return QString("at most %1 figures go here").arg(longest_number);
    if (Read_Amount(number) > maximum)
        return "nothing above " + Format_Plain(maximum) + " goes here";
    return {};
}

struct Admission {
    QString admitted;
    QString refusal; // why nothing was admitted, if that is so
};

Admission Judge(const InputRule& rule, const QString& before, const QString& typed, const QString& after)
{
    const bool is_text = rule.keys == Keys::Any || rule.keys == Keys::NoApostrophe;
    QString admitted = typed;
    admitted.removeIf([&rule](QChar key) { return !Allows(rule.keys, key); });
    // Compared with the trimmed input, so blanks around a pasted number do not count against it: "
    // 125 " is admitted as "125".
    const bool foreign = admitted.size() < typed.trimmed().size();
    // With a limit of 10, and 4 characters before and 3 after, 3 more fit. The text may already be
    // over the limit, as shown values are not checked, hence the floor of 0.
    if (rule.max_length > 0)
        admitted.truncate(std::max<qsizetype>(0, rule.max_length - before.size() - after.size()));
    // The cut may fall inside a surrogate pair, and half a character must not stay behind.
    if (!admitted.isEmpty() && admitted.back().isHighSurrogate())
        admitted.chop(1);

    // What is left of "1,200.50" without its separators would be quite another number.
    if (!is_text && admitted != typed.trimmed())
        return {.refusal = foreign ? What_Goes(rule.keys)
                                   : QString("at most %1 %2 go here")
                                         .arg(rule.max_length)
                                         .arg(rule.keys == Keys::Digits ? "digits" : "characters")};
    // The limits apply to the result, not to the piece typed: "5" between "12" and "0" makes 1250,
    // which a maximum of 1000 refuses.
    if (rule.maximum)
        if (const QString beyond = Beyond(before + admitted + after, *rule.maximum, rule.decimals);
            !beyond.isEmpty())
            return {.refusal = beyond};
    return {.admitted = admitted};
}

} // namespace

bool Allow_Numeric_Key(bool allow_dot, QChar key)
{
    return Is_Digit(key) || (allow_dot && key == u'.');
}

InputRule InputRule::Number(qint64 maximum, int decimals)
{
    // The point is a permitted key only when there are decimals to follow it.
    return {.keys = decimals > 0 ? Keys::DigitsAndDots : Keys::Digits,
            .maximum = Currency::Units(maximum),
            .decimals = decimals};
}

QString InputRule::Admit(const QString& before, const QString& typed, const QString& after) const
{
    return Judge(*this, before, typed, after).admitted;
}

QString InputRule::Refusal(const QString& before, const QString& typed, const QString& after) const
{
    return Judge(*this, before, typed, after).refusal;
}

bool InputRule::Allows_Deletion(const QString& from, const QString& to) const
{
    // Other deletions can only make the number smaller or leave it, but without its point "12.50"
    // becomes 1250.
    const bool loses_point = from.contains('.') && !to.contains('.');
    // A value that was shown above the maximum may still be shortened, as long as it does not
    // grow: with a maximum of 100, "250.5" may become "250".
    return !maximum || !loses_point || Beyond(to, std::max(*maximum, Read_Amount(from)), decimals).isEmpty();
}

} // namespace corvanel
