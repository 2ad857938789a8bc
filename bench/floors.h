#pragma once

#include <QString>

// What the libraries alone take for the work of a long operation, in milliseconds: Qt's and the engine's own
// calls on the same data, with none of the program's code between them.
namespace corvanel {

class Document;

// Qt's PDF writer on the pages of `document`, in memory.
double Time_Pdf_Floor(const Document& document);
// The year-end by the engine alone, in one transaction on a copy of `next_year` attached to the working year:
// the rows that the next year holds deleted, and the rows that the year-end carries copied in.
double Time_Year_End_Floor(const QString& next_year);
// A copy of `source` written with fsync, then the engine's quick check of the copy: what every backup and
// every restore does at least.
double Time_Checked_Copy_Floor(const QString& source);
// A new file made by the engine with the working year's tables, the masters that a new year keeps copied
// into it, and its one YearCode row.
double Time_New_Year_Floor();

} // namespace corvanel
