/*
 * Lists the alerts dated today or earlier, oldest first, while a timer gives the window a new
 * random background twice a second. The list is read on opening and again on Refresh; choosing a
 * row opens frmAlertSettings.
 */
#include "upkeep/alert_message.h"

#include "common/workspace.h"
#include "data/procedures.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/ui/look.h"
#include "upkeep/alert_settings.h"

#include <QRandomGenerator>
#include <QTimer>

namespace corvanel {

frmAlertMessage::frmAlertMessage() : Form("frmAlertMessage", "Alert Message")
{
    auto* cmdRefresh = Named<Button>(this, "cmdRefresh", "&Refresh");
    setLayout(Stack({lvwAlert, Line({Stretch, cmdRefresh, Close_Button()})}));

    Set_Default_Button(cmdRefresh);
    On_Click(cmdRefresh, [this] {
        const BusyPointer busy;
        Fill_Due_Alerts();
    });
    On(lvwAlert, &ListView::Row_Chosen, [] { Workspace::Current().Show<frmAlertSettings>(); });

    auto* Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The colour is taken from a random 32-bit number, of which fromRgb ignores the alpha byte, so
    // the background is always opaque.
    On(Timer1, &QTimer::timeout,
       [this] { Set_Back_Colour(this, QColor::fromRgb(QRandomGenerator::global()->generate())); });
    Timer1->start(std::chrono::milliseconds(500));

    Fill_Due_Alerts();
    lvwAlert->setFocus();
}

void frmAlertMessage::Fill_Due_Alerts()
{
    std::vector<ListItem> items;
    // The number in the first column is the row's place in this list, counted from 1, and not the
    // alert's code.
    for (const Row& alert : Open_Database().Select(
             "Select* from AlertSettings Where AlertDate <= ? Order By AlertDate", {Today()}))
        items.push_back({{QString::number(items.size() + 1), alert["Particulars"].Text(),
                          Format_Date(alert["AlertDate"].Date(), "dd-MMM-yyyy")}});
    lvwAlert->Set_Items(std::move(items));
    lvwAlert->Select_Row(0);
}

} // namespace corvanel
