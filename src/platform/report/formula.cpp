/*
 * Turns the text of a formula into its value, or one form of comparison into an SQL condition with
 * its value kept apart as a parameter. Both readers demand that their pattern cover the whole
 * formula, and throw otherwise.
 */
#include "platform/report/formula.h"

#include "platform/database.h"
#include "platform/report/malformed.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace corvanel {
namespace {

Error Not_Understood(const QString& formula)
{
    return Malformed("The formula " + formula + " is not understood.");
}

} // namespace

QString Formula_Literal(const QString& text)
{
    return '\'' + Fix_Quotes(text) + '\'';
}

QString Evaluate_Formula(const QString& formula)
{
    static const QRegularExpression term(
        R"(\G\s*(?:'((?:[^']++|'')*+)'|Chr\(([0-9]{1,3})\))\s*(?:\+(?!\z)|\z))");
    QString value;
    // Each match must start where the last one ended, and a "+" is taken only when something
    // follows it: 'a'+Chr(13) is read in two steps, while 'a'+ throws.
    for (qsizetype position = 0; position < formula.size();) {
        const auto match = term.match(formula, position);
        if (!match.hasMatch())
            throw Not_Understood(formula);
        value +=
            match.hasCaptured(2) ? QChar(match.captured(2).toInt()) : match.captured(1).replace("''", "'");
        position = match.capturedEnd();
    }
    return value;
}

RecordSelection Read_Record_Selection(const QString& formula)
{
    if (formula.isEmpty())
        return {"1", {}};
    // Eighteen digits always fit in 64 bits, so toLongLong cannot overflow.
    static const QRegularExpression comparison(R"(\A\{(\w+)\.(\w+)\} *= *(-?[0-9]{1,18})\z)");
    const auto match = comparison.match(formula);
    if (!match.hasMatch())
        throw Not_Understood(formula);
    return {Quoted_Name(match.captured(1)) + '.' + Quoted_Name(match.captured(2)) + " = ?",
            {match.captured(3).toLongLong()}};
}

} // namespace corvanel
