/*
 * Splits a report's text into lines at "|", and each line into fixed pieces and fields in braces.
 * Empty lines are dropped, so an empty text gives a wording without lines.
 */
#include "platform/report/wording.h"

#include "platform/report/malformed.h"

#include <QHash>
#include <QRegularExpression>

namespace corvanel {
namespace {

ReportField Read_Field(const QString& text)
{
    using enum ReportField::Format;
    static const QHash<QString, ReportField::Format> formats{
        {"", Plain}, {"money", Money}, {"rupees", Rupees}, {"paise", Paise}, {"date", Date}};
    // Source and format may be left out: {Amount:money} has an empty source, the name Amount and
    // the format Money.
    static const QRegularExpression field(R"(\A\{(?:(\w+)\.)?(\w+)(?::(\w+))?\}\z)");

    const auto match = field.match(text);
    if (!match.hasMatch() || !formats.contains(match.captured(3)))
        throw Malformed(text + " is not a field.");
    return {match.captured(1), match.captured(2), formats[match.captured(3)]};
}

} // namespace

Wording Read_Wording(const QString& text)
{
    // The closing brace is optional here so that an unclosed field reaches Read_Field and is
    // refused, instead of being passed over.
    static const QRegularExpression piece(R"(\{[^}]*\}?|[^{]+)");
    Wording wording;
    for (const QString& source : text.split('|', Qt::SkipEmptyParts)) {
        WordingLine& line = wording.emplace_back();
        for (const auto& match : piece.globalMatch(source)) {
            if (match.captured().startsWith('{'))
                line.emplace_back(Read_Field(match.captured()));
            else
                line.emplace_back(match.captured());
        }
    }
    return wording;
}

} // namespace corvanel
