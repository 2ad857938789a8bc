#pragma once

#include <QString>

namespace corvanel {

// Which of its two rates prices a trip on a route by default, as RouteDetails and BillDetails store it.
QString Stored_Rate_Type(bool per_kg);
// Any text but "Rate/Kg", in any letter case, means the rate per kilometre.
bool Is_Rate_Per_Kg(const QString& stored);

} // namespace corvanel
