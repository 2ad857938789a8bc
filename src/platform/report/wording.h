#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace corvanel {

// What stands between braces in a report's text: "{Head.PeriodFrom:date}".
struct ReportField {
    enum class Format { Plain, Money, Rupees, Paise, Date };

    QString source; // "" for the current row, "Sum", "Formula", "Report", or the name of a query
    QString name;
    Format format = Format::Plain;
};

// A text of a report, line by line, as fixed pieces and fields.
using WordingLine = std::vector<std::variant<QString, ReportField>>;
using Wording = std::vector<WordingLine>;

// "|" begins a new line. Throws when a field is malformed.
Wording Read_Wording(const QString& text);

} // namespace corvanel
