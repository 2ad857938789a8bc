#pragma once

#include <QString>

namespace corvanel {

inline constexpr int attachment_label_length = 50;

// The filter of the Open dialog: the file types, the preferred one first.
QString Get_File_Filter();

// The label proposed for a file just picked.
QString Label_For(const QString& path);
QString Stored_Label(const QString& label);
// The name of a bill's file number `number` in the store.
QString Stored_Name(qint64 bill_code, qint64 number, const QString& path);

// The icon in "Misc" for a file's type; "" for a file without an extension.
QString Icon_For(const QString& path);

} // namespace corvanel
