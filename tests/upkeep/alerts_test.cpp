/*
 * Drives the window that sets alerts and the one that lists those due, by keys and clicks, and
 * compares what they show with the rows of AlertSettings. The tests go through the forms' own
 * shortcuts, so enabled controls, messages and stored rows are checked together. Messages are
 * looked at after each step, before the next one adds its own.
 */
#include "support/window_test.h"
#include "upkeep/alert_message.h"
#include "upkeep/alert_settings.h"

#include <QTest>

namespace corvanel {
namespace {

class Alerts : public WindowTest {
protected:
    // The codes have a gap and do not follow the dates, so a list in date order cannot be mistaken
    // for one in code order.
    static void Add_Three()
    {
        Add_Rows("AlertSettings", "Code, Particulars, AlertDate",
                 {"1|PERMIT|2024-04-16", "5|ROAD TAX|2024-04-15", "2|INSURANCE|2023-12-01"});
    }
};

TEST_F(Alerts, AreEnteredInCapitalsAndDatedWithinTheYear)
{
    Open<frmAlertSettings>();
    // Text of blanks alone counts as empty.
    Type("{Alt+N}  {Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Particulars should not be empty"));
    Type("tax {Home}driver's ");
    EXPECT_EQ(Text_Of("txtParticulars"), "DRIVER'S TAX ");
    // The days just before and just after the year of 1 April 2024 to 31 March 2025; its first and
    // last days are accepted below.
    for (const QString outside : {"31032024", "01042025"}) {
        Fill("dtpAlertDate", outside + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre("Date must be concered to current Financical Year."));
    }
    EXPECT_FALSE(workspace.Close_All());
    EXPECT_THAT(Messages(), ElementsAre("Please Save or Cancel the changes"));

    Fill("dtpAlertDate", "31032025{Alt+S}");
    Type("{Alt+N}permit{Tab}01042024{Alt+S}");
    EXPECT_THAT(Lines("SELECT * FROM AlertSettings"),
                ElementsAre("1|DRIVER'S TAX|2025-03-31", "2|PERMIT|2024-04-01"));
    // The first column is the place in the list, not the code: PERMIT has code 2 but the earlier
    // date.
    EXPECT_THAT(Rows_Of("lvwAlert"), ElementsAre("1|PERMIT|01/04/2024", "2|DRIVER'S TAX|31/03/2025"));
}

TEST_F(Alerts, OnlyAnAlertPickedFromTheListIsEditedOrDeleted)
{
    Add_Three();
    Open<frmAlertSettings>();
    // Names those of the three controls that are enabled, then the text being shown, so one
    // comparison covers both.
    const auto state = [] {
        return Enabled("cmdEditCancel cmdDelete lvwAlert") + ':' + Text_Of("txtParticulars");
    };
    EXPECT_EQ(state(), "lvwAlert:");
    Click_Row("lvwAlert", 1);
    EXPECT_EQ(state(), "cmdEditCancel cmdDelete lvwAlert:ROAD TAX");
    Type("{Alt+E}dropped");
    EXPECT_EQ(state(), "cmdEditCancel:DROPPED");
    Type("{Alt+C}");
    EXPECT_EQ(state(), "lvwAlert:");

    Click_Row("lvwAlert", 1);
    Type("{Alt+E}");
    Fail_On("UPDATE ON AlertSettings");
    Fill("dtpAlertDate", "01052024{Alt+S}");
    EXPECT_THAT(Messages().last(), Has("the disk gave up"));
    EXPECT_EQ(Line_Of("SELECT AlertDate FROM AlertSettings WHERE Code = 5"), "2024-04-15");
    Stop_Failing();
    // The form kept the entry after the failed save, so saving again needs no retyping.
    Type("{Alt+S}");
    EXPECT_EQ(state(), "lvwAlert:");

    // INSURANCE, which has the earliest date, is the first row.
    Click_Row("lvwAlert", 0);
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Save Alert Settings?", "Delete Alert ?"));
    EXPECT_EQ(state(), "lvwAlert:");
    EXPECT_THAT(Rows_Of("lvwAlert"), ElementsAre("1|PERMIT|16/04/2024", "2|ROAD TAX|01/05/2024"));
    EXPECT_THAT(Lines("SELECT Code FROM AlertSettings"), ElementsAre("1", "5"));
}

TEST_F(Alerts, ThoseDueAreListedAndLeadToTheSettings)
{
    Form* due = Open<frmAlertMessage>();
    // With an empty list, Enter has nothing to lead to and the window stays in front.
    Type("{Enter}");
    EXPECT_EQ(workspace.Front_Form(), due);
    Add_Three();
    Type("{Alt+R}");
    // PERMIT, dated 16 April, is not due yet, while an alert of the 15th is.
    EXPECT_THAT(Rows_Of("lvwAlert"), ElementsAre("1|INSURANCE|01-Dec-2023", "2|ROAD TAX|15-Apr-2024"));

    Click_Row("lvwAlert", 1);
    Type("{Enter}");
    EXPECT_EQ(Front_Window()->windowTitle(), "Set Alert");
    const QColor colour = due->palette().window().color();
    // The colour changes by itself; qWaitFor keeps events running meanwhile, so timers can fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return due->palette().window().color() != colour; }));
}

} // namespace
} // namespace corvanel
