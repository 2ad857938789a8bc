#pragma once

#include "platform/ui/list_view.h"

namespace corvanel {

enum class Figure { None, Whole, Amount };

// Opens a copy of the list, headers first, in the user's spreadsheet program; a failure is reported here.
// Where `figure_at` names a kind of figure for a row and column of the list, a number arrives as one, shown
// with the decimals of its kind. All else is text. A long copy shows its progress and can be cancelled.
void Export_To_Excel(const ListView& list, const QString& sheet_name,
                     const std::function<Figure(int row, int column)>& figure_at);

} // namespace corvanel
