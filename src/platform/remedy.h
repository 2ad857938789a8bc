#pragma once

#include <QString>

// What the report of a missing or damaged database file tells the user to do. Restoring it from a backup,
// unless the layers above, which know the files, have said otherwise for one.
namespace corvanel {

void Set_Remedy(const QString& path, const QString& remedy);
QString Remedy_For(const QString& path);

} // namespace corvanel
