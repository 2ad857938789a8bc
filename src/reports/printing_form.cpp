#include "reports/printing_form.h"

#include "platform/clock.h"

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

void PrintingForm::Show_After_Pause(const ReportRequest& request)
{
    std::shared_ptr<const Document> document;
    const QPointer<QWidget> window = this;
    Pause_Seconds(1, [&] { document = Read_Report(request); });
    if (window && window->isVisible())
        Show_Report(document);
}

} // namespace corvanel
