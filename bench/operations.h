#pragma once

#include <QString>

namespace corvanel {

class BenchDesktop;

// The time of each operation through the real windows, up to the repaint: its first use after login and
// the median of later uses.
void Time_Operations(BenchDesktop& desktop, const QString& admin_password);
// The peak memory of a session that logs in, opens the bill window and its pick list, prints a bill, prints
// every report and saves it as PDF, shows the vehicle-wise table, and runs a year-end twice, a backup and a
// restore.
void Measure_Memory(BenchDesktop& desktop, const QString& admin_password);
// The first bill window, pick list and whole-year report after login, each with the year's files out of the
// page cache.
void Time_Cold(BenchDesktop& desktop, const QString& admin_password);

} // namespace corvanel
