#pragma once

#include "platform/grid/grid.h"
#include "platform/ui/list_view.h"

#include <functional>

// Works the real widgets with keys and clicks. Controls are found by name in the front window: the open
// dialog if there is one, else the active child window.
namespace corvanel {

// Lets queued work and deletions happen.
void Settle();

QWidget* Front_Window();
// Throws when the front window has no such control.
QWidget* Control(const QString& name);
template <class Type>
Type* Control(const QString& name)
{
    return &dynamic_cast<Type&>(*Control(name));
}

// Types to whatever has the focus. Named keys stand in braces: "Hosur{Enter}35{Alt+S}", "{Shift+Tab}".
void Type(const QString& keys);
// Replaces the text of a box, or the date of a picker ("01042024"), by typing.
void Fill(const QString& name, const QString& keys);
void Click(const QString& name);
// Picks an entry of a drop-down list with the arrow keys.
void Choose(const QString& name, const QString& entry);

// Columns and rows of a grid count from 1, the rows of a list from 0.
void Click_Cell(const QString& grid, int column, int row);
// Types over a cell and presses Enter.
void Fill_Cell(const QString& grid, int column, int row, const QString& keys);
void Click_Row(const QString& list, int row);

// What a box, label, button, picker or drop-down list shows.
QString Text_Of(const QString& name);
// The rows of a grid or list, each as its visible texts joined by "|"; buttons and ticks are left out.
QStringList Rows_Of(const QString& name);
// The name of the control that has the focus.
QString Focused();
// Which of the blank-separated names are enabled, in the same form.
QString Enabled(const QString& names);

// Runs `work` once the next modal window of this name is up, and closes that window if `work` does not.
// Call it before the step that opens the window.
void In_Dialog(const QString& name, const std::function<void()>& work);
// Forgets the dialogs that were expected and did not come; returns their names.
QStringList Take_Missed_Dialogs();

} // namespace corvanel
