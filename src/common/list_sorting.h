#pragma once

#include "platform/ui/list_view.h"

namespace corvanel {

enum class SortType { Text, Number, Date };

// Sorts by a column in the opposite of the list's last order, which starts as ascending. Cells that are not
// numbers or dates come before those that are.
void Sort_ListView(ListView* list, int column, SortType type);

} // namespace corvanel
