#pragma once

#include "platform/currency.h"

#include <QString>

#include <variant>
#include <vector>

namespace corvanel {

// A text stays a text, whatever it looks like: a number, a date or a formula. An amount shows two decimals,
// a whole number none; both stay numbers.
using SheetCell = std::variant<QString, Currency, qint64>;
using SheetRows = std::vector<std::vector<SheetCell>>;

// Writes an .xlsx file of one sheet. Its working files stay in the folder of `path`. A failure throws.
void Write_Workbook(const QString& path, const QString& sheet_name, const SheetRows& rows);

} // namespace corvanel
