/*
 * Turns a request for a report into a document that has been read, and hands that to the viewer.
 * The layout is opened and filled in from the request first, then its rows are read under a
 * progress dialog. The finished document passes to the viewer through `Current_Report`, which is
 * set only once the reading has succeeded.
 */
#include "common/report_hand_off.h"

#include "common/report_lookups.h"
#include "common/report_viewer.h"
#include "data/state.h"
#include "platform/report/malformed.h"
#include "platform/ui/progress_dialog.h"

#include <QApplication>

namespace corvanel {
namespace {

Report Prepared_Report(const ReportRequest& request)
{
    // `value()` throws when the engine has not been made yet.
    Report report = Report_Engine.value().Open(request.file_name);
    // The look-ups count from 1 and give 0 for a name not found: position 1 becomes index 0, while
    // 0 ends in the exception. The result is a reference, so that assignments through it change
    // `report` itself.
    const auto at = [&](auto& items, int position, const QString& what) -> auto&
    {
        if (position < 1 || position > std::ssize(items))
            throw Malformed(request.file_name + " has no " + what + '.');
        return items[position - 1];
    };

    ReportTable& table = at(report.tables, Get_Table_Index(report, request.table), "table " + request.table);
    table.location = Year_Database_Path;
    table.password = Database_Password;
    report.title = request.title;
    report.saved_name = request.saved_name.isEmpty() ? request.title : request.saved_name;
    report.record_selection = request.record_selection;
    for (const auto& [name, text] : request.formulas)
        at(report.formulas, Get_Formula_Index(report, name), "formula " + name).text = text;
    for (const auto& [name, suppressed] : request.pictures) {
        ReportSection& section =
            at(report.sections, Get_Object_Section_Index(report, name), "picture " + name);
        at(section.objects, Get_Object_Index(report, name), "picture " + name).suppressed = suppressed;
    }
    return report;
}

} // namespace

void Show_Report(const ReportRequest& request)
{
    Show_Report(Read_Report(request));
}

std::shared_ptr<const Document> Read_Report(const ReportRequest& request)
{
    // A layout's query may take long, or never end.
    ProgressDialog progress(QApplication::activeWindow(), "Reading the report", true);
    try {
        return std::make_shared<const Document>(Prepared_Report(request), progress.Callback());
    } catch (const Error& error) {
        // As every other long work, a cancelled reading ends without a word.
        if (error.Number() == error_number::cancelled)
            return nullptr;
        throw;
    }
}

void Show_Report(std::shared_ptr<const Document> report)
{
    if (!report)
        return;
    // `Take_Over` dereferences this at once, so it must be set, and not null, before that call.
    Current_Report = std::move(report);
    frmReport::Take_Over();
}

} // namespace corvanel
