/*
 * Pastes clipboard text into the date boxes of five windows and checks that a box takes a date
 * that exists and otherwise keeps its old one, with one message. The first test walks a table of
 * windows, their boxes and the pastes; the second follows a refused paste through to the saved
 * row. Both count on `Messages()` giving what has come up since it was last read.
 */
#include "platform/ui/date_box.h"
#include "shell/commands.h"
#include "support/window_test.h"

#include <QApplication>
#include <QClipboard>

namespace corvanel {
namespace {

using DatePaste = WindowTest;

// Every kind of date box, in the window that holds it, takes a paste as a whole date or refuses it.
TEST_F(DatePaste, EveryDateBoxRefusesAPastedDateThatDoesNotExist)
{
    const struct {
        const char* command;
        const char* keys; // typed once the command has run, and taken back with Cancel
        QStringList boxes;
    } windows[] = {{"Bill", "{Alt+N}", {"dtpFromPeriod", "dtpToPeriod"}},
                   {"Bill Details", "", {"dtpFromDate", "dtpToDate"}},
                   {"Pay-Mode Details", "", {"dtpFromDate"}},
                   {"Alert Settings", "{Alt+N}", {"dtpAlertDate"}},
                   {"Pay-Mode", "{Alt+N}", {"dtpPayDate", "dtpChequeDate"}}};
    // An empty QDate marks a paste that must be refused. The others name the date to take:
    // "01/04/24" is read as 2024, and the line break after 29/02/2024 does no harm.
    const std::pair<const char*, QDate> pastes[] = {
        {"31/04/2024", {}}, {"29/02/2025", {}},         {"31/11/2024", {}},
        {"30/02/2024", {}}, {"01/04/24", {2024, 4, 1}}, {"29/02/2024\r\n", {2024, 2, 29}},
        {"Rs 100", {}}};
    for (const auto& [command, keys, boxes] : windows) {
        Run_Toolbar_Command(command);
        Settle();
        Type(keys);
        for (const QString& name : boxes) {
            auto* box = Control<DateBox>(name);
            for (const auto& [pasted, taken] : pastes) {
                const std::string trace = command + (" " + name + " " + pasted).toStdString();
                // A known date goes in before each paste, so a refusal shows as 15 June 2024 still
                // standing.
                Fill(name, "15062024");
                QApplication::clipboard()->setText(pasted);
                Type("{Ctrl+V}");
                const QString said = QString(pasted).trimmed() + " is not a date.";
                EXPECT_EQ(Messages(), taken.isValid() ? QStringList() : QStringList{said}) << trace;
                EXPECT_EQ(box->date(), taken.isValid() ? taken : QDate(2024, 6, 15)) << trace;
                EXPECT_EQ(Focused(), name) << trace;
            }
        }
        // Keys that opened a new record left it unsaved, so it is cancelled before the windows are
        // closed.
        if (*keys)
            Type("{Alt+C}");
        ASSERT_TRUE(workspace.Close_All()) << command;
    }
}

// What the clerk saw refused is not what is stored.
TEST_F(DatePaste, AnAlertKeepsItsDateWhenAPastedOneIsRefused)
{
    Run_Toolbar_Command("Alert Settings");
    Settle();
    Type("{Alt+N}road tax{Tab}");
    Fill("dtpAlertDate", "15112024");
    QApplication::clipboard()->setText("31/11/2024");
    Type("{Ctrl+A}{Ctrl+V}");
    EXPECT_THAT(Messages(), ElementsAre("31/11/2024 is not a date."));
    Type("{Enter}{Alt+S}");
    EXPECT_THAT(Lines("SELECT Particulars, AlertDate FROM AlertSettings"),
                ElementsAre("ROAD TAX|2024-11-15"));
}

} // namespace
} // namespace corvanel
