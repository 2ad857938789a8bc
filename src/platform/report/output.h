#pragma once

#include "platform/progress.h"
#include "platform/report/document.h"

class QPrinter;
class QWidget;

// A document on paper or in a file. Failures throw. `progress` is told of every page, and may stop the work.
namespace corvanel {

// A file of that name is replaced only by a complete PDF: when stopped, this returns false and leaves it as
// it was.
bool Save_As_Pdf(const Document& document, const QString& path, const Progress& progress = No_Progress);

// Asks for the printer, the pages and the copies in the system's print dialog, then prints with a progress
// dialog.
void Print_With_Dialog(const Document& document, QWidget* owner);
// When stopped, this returns false and takes back the job from the printer. It asks before sending a job to
// a stopped printer, and returns false when the answer is No.
bool Print(const Document& document, QPrinter& printer, const Progress& progress = No_Progress);

} // namespace corvanel
