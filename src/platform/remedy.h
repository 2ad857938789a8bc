#pragma once

#include <QString>

// What the report of a missing or damaged database file tells the user to do. Restoring it from a backup,
// unless the layers above, which know the files, have said otherwise for one.
namespace corvanel {

enum class Fault { Missing, Damaged };

// The same for both faults.
void Set_Remedy(const QString& path, const QString& remedy);
void Set_Remedy(const QString& path, Fault fault, const QString& remedy);
QString Remedy_For(const QString& path, Fault fault);

} // namespace corvanel
