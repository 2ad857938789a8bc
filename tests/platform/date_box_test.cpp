#include "platform/ui/date_box.h"
#include "support/window_test.h"

#include <QClipboard>

namespace corvanel {
namespace {

class DateWindow : public Form {
public:
    DateWindow() : Form("frmDate", "Date") { setLayout(Line({dtpDate, Close_Button()})); }

    DateBox* dtpDate = Named<DateBox>(this, "dtpDate");
};

using DateBoxes = WindowTest;

TEST_F(DateBoxes, ATypedDateDoesNotDependOnTheMonthShownBefore)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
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
        box->clearFocus();
        box->setDate(shown);
        Fill("dtpDate", keys);
        EXPECT_EQ(box->date(), expected) << keys.toStdString();
        Type("{Tab}");
        EXPECT_EQ(box->text(), Format_Date(expected, "dd/MM/yyyy")) << keys.toStdString();
    }
}

TEST_F(DateBoxes, ADateThatDoesNotExistIsRefusedAsTypedAndTheBoxKeepsItsDate)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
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
    }

    Type("30112026{Tab}");
    EXPECT_EQ(box->date(), QDate(2026, 11, 30));
    EXPECT_FALSE(box->hasFocus());
}

TEST_F(DateBoxes, ADateThatDoesNotExistIsRefusedWhenTheFocusGoesElsewhere)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    box->setDate({2024, 4, 15});
    Fill("dtpDate", "3106");
    Control("cmdClose")->setFocus();
    Settle();
    EXPECT_THAT(Messages(), ElementsAre("31/06/2024 is not a date."));
    EXPECT_EQ(box->text(), QString("31/06/2024"));
    EXPECT_EQ(box->date(), QDate(2024, 4, 15));
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(DateBoxes, ADatePastedFromASpreadsheetCellLosesItsBlanksAndLineBreak)
{
    DateBox* box = Open<DateWindow>()->dtpDate;
    for (const char* pasted : {"05/04/2026\n", " 06/04/2026 ", "\t07/04/2026\r\n"}) {
        box->setDate({2024, 4, 15});
        QApplication::clipboard()->setText(pasted);
        Fill("dtpDate", "{Ctrl+A}{Ctrl+V}{Tab}");
        EXPECT_EQ(box->text(), QString(pasted).trimmed()) << pasted;
    }
}

} // namespace
} // namespace corvanel
