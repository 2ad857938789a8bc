#include "platform/ui/date_box.h"
#include "support/window_test.h"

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
        {{2024, 4, 15}, "3104", {2024, 4, 30}},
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

} // namespace
} // namespace corvanel
