#pragma once

#include <QStringList>

namespace corvanel {

// Whether a row of any table still refers to the record `code` of the window captioned `caption`; if so, a
// message names the table. An unknown caption, or a search that fails, counts as in use.
bool Is_Master_Code_Used(const QString& caption, qint64 code, const QStringList& tables_to_skip = {});

} // namespace corvanel
