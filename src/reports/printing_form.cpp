/*
 * Gives report windows their common steps: the Print button calls the window's own Print_Report,
 * which fills a work table and shows the result.
 */
#include "reports/printing_form.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/ui/progress_dialog.h"

namespace corvanel {

void PrintingForm::Lay_Out(QWidget* choice)
{
    auto* cmdPrint = Named<Button>(this, "cmdPrint", "&Print");
    setLayout(Stack({choice, Line({Stretch, cmdPrint, Close_Button()})}));
    On_Click(cmdPrint, [this, cmdPrint] {
        const BusyButton busy(cmdPrint);
        Print_Report();
    });
}

bool PrintingForm::Fill_Work_Table(const std::function<void()>& fill)
{
    ProgressDialog progress(this, "Filling the report", true);
    const Progress shown = progress.Callback();
    try {
        // A stop by the user comes back as an error numbered `cancelled`; any other error goes on
        // to the caller.
        year.Watched([&] { return shown(0, 0); }, fill);
        return true;
    } catch (const Error& error) {
        if (error.Number() == error_number::cancelled)
            return false;
        throw;
    }
}

void PrintingForm::Show_After_Pause(const ReportRequest& request)
{
    std::shared_ptr<const Document> document;
    // The user can close the window during the pause; the QPointer turns null if it was destroyed,
    // where `this` would dangle.
    const QPointer<QWidget> window = this;
    Pause_Seconds(1, [&] { document = Read_Report(request); });
    if (window && window->isVisible())
        Show_Report(document);
}

} // namespace corvanel
