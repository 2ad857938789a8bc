#pragma once

#include <QStringList>

// Reads printed pages back with a reader that is not ours.
namespace corvanel {

// The text of each page of a PDF file, line by line as it is laid out. A run of blanks reads as one, so a
// table's row is "1 01-04-2024 Hosur 120 600.00".
QStringList Pdf_Pages(const QString& path);

// The same of the report that the viewer shows, saved as a PDF. Throws when the viewer is not open.
QStringList Report_Pages();
// All of its pages as one text.
QString Report_Text();

struct PrintedWord {
    QString text;
    double height; // in points: a word printed smaller than its neighbours is lower
};
// The lines of the report that the viewer shows, page after page, each as its words from left to right.
std::vector<std::vector<PrintedWord>> Report_Lines();

} // namespace corvanel
