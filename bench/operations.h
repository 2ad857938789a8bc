#pragma once

#include <QString>

namespace corvanel {

class BenchDesktop;

// The time of each operation through the real windows, up to the repaint: its first use after login and
// the median of later uses.
void Time_Operations(BenchDesktop& desktop, const QString& admin_password);
// The peak memory of a session that logs in, opens the bill window and its pick list, prints a bill, prints
// every report and saves it as PDF, and shows the vehicle-wise table.
void Measure_Memory(BenchDesktop& desktop, const QString& admin_password);

} // namespace corvanel
