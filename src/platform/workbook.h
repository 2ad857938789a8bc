#pragma once

#include "platform/currency.h"
#include "platform/progress.h"

#include <QString>

#include <variant>
#include <vector>

namespace corvanel {

// A text stays a text, whatever it looks like: a number, a date or a formula. An amount shows two decimals,
// a whole number none; both stay numbers.
using SheetCell = std::variant<QString, Currency, qint64>;
using SheetRows = std::vector<std::vector<SheetCell>>;

// Writes an .xlsx file of one sheet beside `path` and renames it there once it is whole; its working files
// stay in that folder too. Reports each row written to `progress`; returns false, leaving nothing, when that
// asks to stop. A failure throws, and leaves nothing either.
bool Write_Workbook(const QString& path, const QString& sheet_name, const SheetRows& rows,
                    const Progress& progress = No_Progress);

} // namespace corvanel
