#pragma once

#include <QString>

namespace corvanel {

// Makes the general database, with the administrator and the financial year that holds today's date, and that
// year's database, in the application folder and under the configured password. A file that exists is kept.
void Make_Supplied_Files(const QString& admin_password);

} // namespace corvanel
