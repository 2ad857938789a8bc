#pragma once

#include "platform/database.h"

namespace corvanel {

// A stored attachment's row keeps the seal of its file: the size and a hash of the content. The store may
// come to hold another file under the row's name, such as a later year's file after a year is restored
// without the files that stood beside its backup; the seal tells the two apart. A row of an older release
// gets its seal when the year is upgraded; until then its file is taken as it is.
inline const QString attachment_seal_column = "Seal";

// The seal of a row from a backup made before seals, restored while the store held under its name only a
// file stored after that backup was made, which cannot be the one that the row attached: no file matches it.
inline const QString unproven_seal = "unproven";

// Throws for anything but a plain file, whose content alone it reads.
QString Seal_Of(const QString& path);

// Throws when the file at `path` is not the one that the bill's row of that stored name attached.
void Check_Seal(const Database& year, qint64 bill_code, const QString& file_name, const QString& path);

} // namespace corvanel
