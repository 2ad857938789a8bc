#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <vector>

// Each figure is printed as a line of its name, the figure and its unit.
namespace corvanel {

void Print(const char* name, double figure, const char* unit);

double Milliseconds(const QElapsedTimer& timer);

// Of an even count of times, the mean of the middle two.
double Median(std::vector<double> times);

// Runs the events until `condition` holds, looking again every fraction of a millisecond, where QTest's own
// waits sleep 10 ms at a time. Throws when it does not come true in good time.
void Wait_For(const char* what, const std::function<bool()>& condition);

// Drops a database file and its journal from the page cache, as after a restart of the computer.
void Evict_From_Page_Cache(const QString& path);

// The first time as "<name>_first", and the median of the others as "<name>", both in milliseconds.
void Print_First_And_Median(const char* name, std::vector<double> times);
void Print_First_And_Median(const char* name, int runs, const std::function<double()>& run);
// The median of the runs, as the work that a floor is set against is printed.
void Print_Median(const char* name, int runs, const std::function<double()>& run);

} // namespace corvanel
