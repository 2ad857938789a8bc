#pragma once

#include <QString>

namespace corvanel {

// Shows the pick list of a kind, which is the caption of the window that asks, and returns the code of the
// record chosen: 0 when none was.
qint64 Pick_Record(const QString& List_Type);

} // namespace corvanel
