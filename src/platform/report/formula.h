#pragma once

#include "platform/row.h"

// The little formula language in which a producer talks to a report. Any other form throws.
namespace corvanel {

// The formula whose value is `text`.
QString Formula_Literal(const QString& text);

// Literals between single quotes and Chr(n), joined by "+". An empty formula gives "".
QString Evaluate_Formula(const QString& formula);

struct RecordSelection {
    QString condition;
    Values values;
};
// "{Bill.Code} = 12" as an SQL condition. An empty formula selects every row.
RecordSelection Read_Record_Selection(const QString& formula);

} // namespace corvanel
