#pragma once

#include <QStyle>

namespace corvanel {

// The program's look: Fusion, or `base` in its place, with a few of its hints and measures changed.
QStyle* Make_Style(QStyle* base = nullptr);

// What Fusion is handed to paint a button, a drop-down box, a date box, a header section or a scroll bar.
// Fusion keeps the picture of each of these by every bit of its state, though neither whether the window is
// the active one nor whether the keyboard last moved the focus changes how it looks unless it has the focus.
// Without those bits a form reuses what it painted before a message box or a first Tab, where it would paint
// all of it afresh.
QStyle::State Picture_State(QStyle::State state);

} // namespace corvanel
