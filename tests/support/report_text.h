#pragma once

#include <QRegularExpression>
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

// The lines of the report that the viewer shows whose first word matches `first_word`, each as the words in
// it that are printed smaller than the largest word of the line: none, when the line is printed at one size.
std::vector<QStringList> Words_Printed_Smaller(const QRegularExpression& first_word);

} // namespace corvanel
