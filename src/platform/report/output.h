#pragma once

#include "platform/report/document.h"

class QPrinter;
class QWidget;

// A document on paper or in a file. Failures throw.
namespace corvanel {

// A file of that name is replaced only by a complete PDF.
void Save_As_Pdf(const Document& document, const QString& path);

// Asks for the printer, the pages and the copies in the system's print dialog, then prints.
void Print_With_Dialog(const Document& document, QWidget* owner);
void Print(const Document& document, QPrinter& printer);

} // namespace corvanel
