/*
 * Types and pastes into a date box in a real window, and compares what the box shows with the date
 * it holds, which differ while a refused entry stands. A test opens the window, gives the box a
 * known date, sends keys through Fill or Type, and then reads the text, the date, the messages and
 * the focus. The date set beforehand matters, since the box fills in from it what the keys leave
 * out, and keeps it when an entry is refused.
 */
#include "platform/ui/date_box.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace corvanel {
namespace {

// The smallest window for these tests. Its Close button gives the focus somewhere to go when it
// leaves the box.
class DateWindow : public Form {
public:
    DateWindow() : Form("frmDate", "Date") { setLayout(Line({dtpDate, Close_Button()})); }

    // Fill finds the box by this name. Though declared after the constructor, the member is set
    // before the constructor's body puts it into the layout.
    DateBox* dtpDate = Named<DateBox>(this, "dtpDate");
};

using DateBoxes = WindowTest;

TEST_F(DateBoxes, ATypedDateDoesNotDependOnTheMonthShownBefore)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    // The shown months are mostly shorter than the typed day needs. With April shown, a 31 fitted
    // to the month at once would turn 31032025 into 30 March. What is not typed in full comes from
    // the shown date: 3105 keeps 2024, and so does 0105202 with its unfinished year.
    const struct {
        QDate shown;
        QString keys;
        QDate expected;
    } cases[] = {
        {{2024, 4, 15}, "31032025", {2025, 3, 31}},
        {{2024, 4, 15}, "31/12/2024", {2024, 12, 31}},
        {{2024, 4, 15}, "31/1/2025", {2025, 1, 31}},
        {{2024, 4, 15}, "3105", {2024, 5, 31}},
        {{2024, 4, 15}, "311", {2024, 1, 31}},
        {{2023, 2, 10}, "30112023", {2023, 11, 30}},
        {{2023, 2, 10}, "29022024", {2024, 2, 29}},
        {{2024, 1, 31}, "30042024", {2024, 4, 30}},
        {{2024, 1, 31}, "5/4/2024", {2024, 4, 5}},
        {{2024, 4, 15}, "3105{Home}{Down}", {2024, 5, 30}},
        {{2024, 4, 15}, "1-3-25", {2025, 3, 1}},
        {{2024, 4, 15}, "0105202", {2024, 5, 1}},
        {{2024, 4, 15}, "12{Backspace}306", {2024, 6, 13}},
        {{2024, 4, 15}, "{Ctrl+A}02012025", {2025, 1, 2}},
    };
    for (const auto& [shown, keys, expected] : cases) {
        // Leaving the box first makes each case a new entry, not the continuation of the last one.
        box->clearFocus();
        box->setDate(shown);
        Fill("dtpDate", keys);
        // The date must be right as soon as the keys are typed; leaving the box then only
        // completes its text, such as 311 to 31/01/2024.
        EXPECT_EQ(box->date(), expected) << keys.toStdString();
        Type("{Tab}");
        EXPECT_EQ(box->text(), Format_Date(expected, "dd/MM/yyyy")) << keys.toStdString();
    }
}

TEST_F(DateBoxes, ADateThatDoesNotExistIsRefusedAsTypedAndTheBoxKeepsItsDate)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    // The question is settled by Tab, Enter or the opening of the calendar, and without any such
    // key once all eight digits are typed, as in 31112026. The text stays as it was typed, with
    // the year filled in only where none was given.
    const struct {
        QString keys;
        QString shown;
    } cases[] = {{"3104{Tab}", "31/04/2024"},
                 {"311126{Enter}", "31/11/26"},
                 {"31112026", "31/11/2026"},
                 {"29022025", "29/02/2025"},
                 {"3111{Alt+Down}", "31/11/2024"}};
    for (const auto& [keys, shown] : cases) {
        box->clearFocus();
        box->setDate({2024, 4, 15});
        Fill("dtpDate", keys);
        EXPECT_THAT(Messages(), ElementsAre(shown + " is not a date.")) << keys.toStdString();
        EXPECT_EQ(box->text(), shown) << keys.toStdString();
        EXPECT_EQ(box->date(), QDate(2024, 4, 15)) << keys.toStdString();
        EXPECT_TRUE(box->hasFocus()) << keys.toStdString();
        // Qt would fit the day of what the box shows to the month, 31/04 to 30/04.
        Type("{Enter}");
        EXPECT_EQ(box->date(), QDate(2024, 4, 15)) << keys.toStdString();
    }

    // A refusal does not lock the box: a real date typed over the refused one is taken, and Tab
    // moves on again.
    Type("30112026{Tab}");
    EXPECT_EQ(box->date(), QDate(2026, 11, 30));
    EXPECT_FALSE(box->hasFocus());
}

TEST_F(DateBoxes, ADateThatDoesNotExistIsRefusedWhenTheFocusGoesElsewhere)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    box->setDate({2024, 4, 15});
    Fill("dtpDate", "3106");
    // Here the focus is moved by the program, without a key that the box could hold back. The box
    // must still refuse the date and take the focus back.
    Control("cmdClose")->setFocus();
    Settle();
    EXPECT_THAT(Messages(), ElementsAre("31/06/2024 is not a date."));
    EXPECT_EQ(box->text(), QString("31/06/2024"));
    EXPECT_EQ(box->date(), QDate(2024, 4, 15));
    EXPECT_TRUE(box->hasFocus());
}

// Chooses Paste in the menu of the box's text.
void Paste_By_Menu(QWidget* box)
{
    QWidget* line = box->findChild<QLineEdit*>();
    // The menu waits for its choice.
    QTimer::singleShot(0, [] { Type("p"); });
    // The click goes to the native window, so its place is given in the window's coordinates. The
    // choice is set up before it, because the open menu may hold up the call until something is
    // chosen.
    QTest::mouseClick(line->window()->windowHandle(), Qt::RightButton, {},
                      line->mapTo(line->window(), line->rect().center()));
    // As the system gives it back when a menu closes, which the test's screen does not.
    line->window()->activateWindow();
    Settle();
}

// Whatever part of the box is selected, or is being typed: a paste is a whole date or none.
TEST_F(DateBoxes, APastedDateIsTakenWholeOrRefusedAsATypedOneIs)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    // A pasted date may have blanks around it, dashes, single digits or a year of two digits. Of a
    // longer text the message quotes only the first line, with an ellipsis for the rest.
    const struct {
        const char* pasted;
        QDate taken; // none: refused
        const char* said = "";
    } cases[] = {{"31/04/2026", {}, "31/04/2026 is not a date."},
                 {"29/02/2027", {}, "29/02/2027 is not a date."},
                 {"31/11/2026", {}, "31/11/2026 is not a date."},
                 {"30/02/2028", {}, "30/02/2028 is not a date."},
                 {"01/04/26", {2026, 4, 1}},
                 {" 5-4-2026\r\n", {2026, 4, 5}},
                 {"29/02/2028", {2028, 2, 29}},
                 {"Rs 100", {}, "Rs 100 is not a date."},
                 {"31/04/2026 and a long line after it\nand more",
                  {},
                  "31/04/2026 and a long line after it\u2026 is not a date."}};
    for (const char* keys :
         {"{Ctrl+V}", "{Ctrl+A}{Ctrl+V}", "{Right}{Ctrl+V}", "3{Ctrl+V}", "{Shift+Insert}", "{Right}"}) {
        // This entry pastes nothing by itself; it only moves within the box, and marks the round
        // that pastes through the menu.
        const bool by_menu = keys == QString("{Right}");
        for (const auto& [pasted, taken, said] : cases) {
            const std::string trace = std::string(by_menu ? "menu" : keys) + " " + pasted;
            // A date that is taken replaces the one set below; after a refusal the box must still
            // hold 15 June 2026.
            const QDate kept = taken.isValid() ? taken : QDate(2026, 6, 15);
            box->clearFocus();
            box->setDate({2026, 6, 15});
            QApplication::clipboard()->setText(pasted);
            Fill("dtpDate", keys);
            if (by_menu)
                Paste_By_Menu(box);
            // The message must come with the paste itself, before any key that leaves the box.
            EXPECT_EQ(Messages(), taken.isValid() ? QStringList() : QStringList{said}) << trace;
            EXPECT_EQ(box->date(), kept) << trace;
            EXPECT_TRUE(box->hasFocus()) << trace;
            // Qt would fit the day of what the box shows to the month, 31/04 to 30/04.
            Type("{Enter}");
            EXPECT_EQ(box->date(), kept) << trace;
            Type("{Tab}");
            EXPECT_EQ(box->date(), kept) << trace;
            // Leaving after a refused paste brings no second message, so the refused text is not
            // judged again.
            EXPECT_THAT(Messages(), IsEmpty()) << trace;
        }
    }
}

TEST_F(DateBoxes, ADatePastedFromASpreadsheetCellLosesItsBlanksAndLineBreak)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    for (const char* pasted : {"05/04/2026\n", " 06/04/2026 ", "\t07/04/2026\r\n"}) {
        // A year other than the pasted one, so that a date left unchanged cannot pass for a pasted
        // one.
        box->setDate({2024, 4, 15});
        QApplication::clipboard()->setText(pasted);
        Fill("dtpDate", "{Ctrl+A}{Ctrl+V}{Tab}");
        EXPECT_EQ(box->text(), QString(pasted).trimmed()) << pasted;
    }
}

} // namespace
} // namespace corvanel
