#pragma once

#include <QString>

// Each prints lines of a name, a figure and its unit.
namespace corvanel {

// The median time of each operation, up to the repaint.
void Time_Operations(const QString& admin_password);
// The peak memory of a run that logs in, opens the bill window and prints a bill.
void Measure_Memory(const QString& admin_password);

} // namespace corvanel
