/*
 * Sends a laid-out document to a PDF file or to a printer through one shared painting loop. Saving
 * paints into a draft handed over by Replace_File, and leaves that callback by an exception unless
 * the PDF is complete. Printing asks the desktop about the queue, chooses and orders the pages,
 * paints them, and then looks for a job that was refused. Progress is asked before each page, and
 * its refusal comes back as false, not as an exception.
 */
#include "platform/report/output.h"

#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ui/progress_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace corvanel {
namespace {

// Only the orientation comes from the report's paper: 297 by 210 gives landscape, a square gives
// portrait. The page is A4 in either case, and the report is fitted to it when painted.
void Set_Paper(QPagedPaintDevice& device, const Document& document)
{
    const QSizeF paper = document.Paper();
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
}

// No ranges means the whole document, which is how Save_As_Pdf asks for it. Chosen pages past the
// end drop out, so the list can be empty.
QList<int> Pages_In(const QPageRanges& ranges, const Document& document)
{
    QList<int> pages;
    for (int page = 1; page <= document.Page_Count(); ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            pages << page;
    return pages;
}

// For a printer that cannot make copies itself.
QList<int> With_Copies(const QList<int>& pages, const QPrinter& printer)
{
    QList<int> sheets;
    for (int copy = 0; copy < printer.copyCount(); ++copy)
        sheets += pages;
    // Two copies of pages 1 and 2 stand as 1, 2, 1, 2 when collated; sorting makes that 1, 1, 2,
    // 2.
    if (!printer.collateCopies())
        std::ranges::sort(sheets);
    return sheets;
}

// Returns false when stopped.
bool Paint_Pages(const Document& document, const QList<int>& pages, QPagedPaintDevice& device,
                 const Progress& progress)
{
    const auto check = [](bool succeeded) {
        if (!succeeded)
            throw Error(error_number::unexpected, "The pages could not be printed.");
    };
    QPainter painter;
    check(painter.begin(&device));
    const auto count = static_cast<int>(pages.size());
    for (int done = 0; done < count; ++done) {
        if (!progress(done, count)) {
            painter.end();
            return false;
        }
        // Beginning the painter has already opened the first page, so a new one is needed only
        // from the second on.
        check(done == 0 || device.newPage());
        // Both callers take away the device's margins beforehand, so this rectangle is the whole
        // sheet.
        document.Paint(painter, pages[done], QRectF(0, 0, device.width(), device.height()));
    }
    check(painter.end());
    return true;
}

// The draft written beside the file is the program's own affair: a failure names the file or the folder
// chosen.
Error Unsaved(const QString& path, const Error& failure)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Checked first, so that a missing folder is named whatever the failure was.
    if (!QFileInfo(folder).isDir())
        return {error_number::file_not_found,
                "Cannot save " + path + ": the folder " + folder + " does not exist."};
    // Numbers above `file` and below `database` carry a system error code as their distance from
    // `file`: for file + 2, the reason 2 is looked up. Other failures are returned unchanged.
    const int reason = failure.Number() - error_number::file;
    if (reason <= 0 || failure.Number() >= error_number::database)
        return failure;
    return {failure.Number(), "Cannot save " + path + ": " + System_Reason(reason) + '.'};
}

} // namespace

bool Save_As_Pdf(const Document& document, const QString& path, const Progress& progress)
{
    bool finished = false;
    try {
        Replace_File(path, [&](const QString& draft) {
            QFile file(draft);
            // With ExistingOnly the draft must already be there; opening fails instead of creating
            // one.
            if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate))
                throw Error(error_number::file + errno,
                            "Cannot save " + path + ": " + file.errorString() + '.');
            {
                // The block ends the writer's life before the file is flushed and its errors are
                // looked at.
                QPdfWriter writer(&file);
                writer.setTitle(document.Title());
                writer.setCreator(Application_Title);
                Set_Paper(writer, document);
                writer.setPageMargins({});
                finished = Paint_Pages(document, Pages_In({}, document), writer, progress);
            }
            // The writer does not notice a full disk, but the file keeps its first failure.
            if (!file.flush() || file.error() != QFile::NoError)
                throw Error(error_number::file, "Cannot write " + path + ": " + file.errorString() + '.');
            // An exception is the way to tell Replace_File that the draft must not take the place
            // of the file.
            if (!finished)
                throw Error(error_number::cancelled, "The PDF was not finished.");
        });
    } catch (const Error& error) {
        // A cancellation with the pages unfinished is the ordinary stop and becomes a false
        // return. Once they are finished, an error of any number means that the file was not
        // saved, and is passed on.
        if (finished || error.Number() != error_number::cancelled)
            throw Unsaved(path, error);
    }
    return finished;
}

void Print_With_Dialog(const Document& document, QWidget* owner)
{
    // Qt's dialog would offer only a file, in the program's folder.
    if (Desktop::Current().Printers().isEmpty()) {
        Show_Information("No printer is set up. Use Save as PDF.");
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.Saved_Name());
    Set_Paper(printer, document);

    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName("dlgPrint");
    // A copy in a file is made by Save as PDF, which names it and keeps it private.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setMinMax(1, document.Page_Count());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Not before the first page, so that no progress shows over a question about the printer.
    std::optional<ProgressDialog> progress;
    Print(document, printer, [&](int done, int total) {
        if (!progress)
            progress.emplace(owner, "Printing", true);
        return progress->Callback()(done, total);
    });
}

bool Print(const Document& document, QPrinter& printer, const Progress& progress)
{
    const QString queue = printer.printerName();
    // Throws only when the desktop has given a reason; an empty optional means that nothing stands
    // in the way.
    const auto refuse = [&](const QString& what, const std::optional<QString>& refusal) {
        if (refusal)
            throw Error(error_number::unexpected,
                        "The printer " + queue + what + *refusal + " Nothing was printed.");
    };
    // Without a printer name there is no queue to ask about, and the desktop is left out here and
    // after the painting.
    if (!queue.isEmpty()) {
        refuse(" cannot print now. ", Desktop::Current().Printer_Refusal(queue));
        // A stop with an empty text is still a stop, only one without a reason to show.
        if (const auto stop = Desktop::Current().Printer_Stop(queue);
            stop &&
            !Ask("The printer " + queue + " is stopped" + (stop->isEmpty() ? "" : " (" + *stop + ")") +
                 ". The job will wait in its queue until the printer is started again. Print now?"))
            return false;
    }

    QList<int> pages = Pages_In(printer.pageRanges(), document);
    if (pages.isEmpty())
        throw Error(error_number::invalid_value, "The report has none of the pages chosen.");
    if (!printer.supportsMultipleCopies())
        pages = With_Copies(pages, printer);
    // Reversed after the copies are laid out, so that uncollated 1, 1, 2, 2 becomes 2, 2, 1, 1.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);

    // The report brings its own margins.
    printer.setFullPage(true);
    if (!Paint_Pages(document, pages, printer, progress)) {
        // Qt's printer sends what it has when it ends, and cannot be stopped otherwise.
        if (!queue.isEmpty())
            Desktop::Current().Withdraw_Job(queue);
        return false;
    }
    // Pages painted without a fault do not prove that the job was accepted, so the printer's state
    // and then the queue are asked before this returns true.
    if (printer.printerState() == QPrinter::Error)
        throw Error(error_number::unexpected, "The printer reported an error.");
    if (!queue.isEmpty())
        refuse(" did not take the job. ", Desktop::Current().Job_Refusal());
    return true;
}

} // namespace corvanel
