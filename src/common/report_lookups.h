#pragma once

#include "platform/report/report.h"

// Each gives a position counted from 1, or 0 when the report has nothing of that name.
namespace corvanel {

int Get_Formula_Index(const Report& report, const QString& name);
int Get_Table_Index(const Report& report, const QString& name);
// The first section that holds such a picture; the only look-up that ignores case.
int Get_Object_Section_Index(const Report& report, const QString& name);
// The first such object of any kind, within its own section.
int Get_Object_Index(const Report& report, const QString& name);

} // namespace corvanel
