#pragma once

#include <QString>

namespace corvanel {

// Launches the program installed in the application folder under the X server of DISPLAY, as the user
// does, and prints the median time from the launch to the splash painted and from Enter on the splash to
// the login window painted, the latter also with the year's files out of the page cache.
void Time_Start(const QString& application_folder);

// Launches the program in the same way, logs in by keys, opens the bill, waits until the program is at rest,
// and saves the bill twice, each time after a trip's milk is typed: from Alt+S until its question is painted,
// and from Enter on the question until the bill is painted again, as the X server reports its drawing. Prints
// the median of the runs' first saves and that of their second saves. Wants the working year set.
void Time_Saves(const QString& application_folder, const QString& admin_password);

} // namespace corvanel
