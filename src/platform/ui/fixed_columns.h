#pragma once

class QTreeView;

namespace corvanel {

// Keeps the first `count` columns of `view` in sight at its left while the others scroll under them: a second
// view of the same rows and selection, which follows the first one's scrolling, widths and columns, lies over
// them. It is named after `view` with "Fixed" added.
void Fix_Columns(QTreeView* view, int count);

} // namespace corvanel
