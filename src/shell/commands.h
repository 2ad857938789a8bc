#pragma once

#include <QString>

namespace corvanel {

// The one toolbar entry that only the administrator gets: its window can set the administrator's password.
inline const QString administrator_command = "User Profiles";

// Does what a toolbar caption stands for; any other caption, or any while long work runs, does nothing.
void Run_Toolbar_Command(const QString& caption);

} // namespace corvanel
