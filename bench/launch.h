#pragma once

#include <QString>

namespace corvanel {

// Launches the program installed in the application folder under the X server of DISPLAY, as the user
// does, and prints the median time from the launch to the splash painted and from Enter on the splash to
// the login window painted, the latter also with the year's files out of the page cache.
void Time_Start(const QString& application_folder);

} // namespace corvanel
