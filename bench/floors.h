#pragma once

#include <QString>

// What the libraries alone take for the work of a long operation, in milliseconds.
namespace corvanel {

class Document;

// Qt's PDF writer on the pages of `document`, in memory.
double Time_Pdf_Floor(const Document& document);
// The rows that the year-end carries, copied in one transaction into a copy of `empty_year`, a year's file
// with no rows.
double Time_Year_End_Floor(const QString& empty_year);
// A plain copy of the working year's file, with fsync.
double Time_Backup_Floor();

} // namespace corvanel
