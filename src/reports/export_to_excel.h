#pragma once

#include "platform/ui/list_view.h"

namespace corvanel {

// Opens a copy of the list, headers first, in the user's spreadsheet program; a failure is reported here.
// Where `holds_figures` says so of a row and column of the list, a number arrives as one. All else is text.
void Export_To_Excel(const ListView& list, const QString& sheet_name,
                     const std::function<bool(int row, int column)>& holds_figures);

} // namespace corvanel
