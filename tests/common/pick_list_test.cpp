/*
 * Drives the dialogs in which a record is picked by filter, header click and keyboard, and then
 * the filtering and sorting of the list control itself. In_Dialog is given its steps before
 * Pick_Record opens the dialog, and Pick_Record then answers with the code of the chosen row, or 0
 * when the dialog is left with Esc. The last two tests need no database rows and work on a
 * ListView of their own.
 */
#include "common/list_sorting.h"
#include "common/pick_list.h"
#include "support/window_test.h"

#include <QHeaderView>
#include <QTest>

namespace corvanel {
namespace {

class PickLists : public WindowTest {
protected:
    PickLists()
    {
        Add_Rows("VehicleRegNo", "Code, Name", {"1|KA-01"});
        Add_Rows("DestinationDetails", "Code, Name", {"1|Hosur"});
        // Bill 9 is cancelled and is still expected in the list. Bill 13 names vehicle 9, which
        // has no row, and is expected to be absent.
        Add_Rows("Bill", "Code, BillNo, VehicleRegNoCode, DestinationCode, Cancelled",
                 {"1|120|1|1|0", "2|9|1|1|1", "3|12|1|1|0", "4|13|9|1|0"});
    }

    static void Click_Header(int column)
    {
        QHeaderView* header = Control<ListView>("lvwNames")->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 20, 8});
    }
};

TEST_F(PickLists, BillsAreFilteredByTheStartOfTheirNumber)
{
    In_Dialog("frmBillList", [] {
        Type("0a");
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("9|KA-01|Hosur", "12|KA-01|Hosur", "120|KA-01|Hosur"));
        // These keys add to those typed before, and no number fits the whole. The {Alt+S} that
        // follows has no row to choose, so the dialog must stay open for the next steps.
        Type("12");
        EXPECT_THAT(Rows_Of("lvwNames"), IsEmpty());
        Type("{Alt+S}");
        Fill("txtName", "12");
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("12|KA-01|Hosur", "120|KA-01|Hosur"));
        Click_Header(1);
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("120|KA-01|Hosur", "12|KA-01|Hosur"));
        // Rows count from 0, so after the descending sort this is bill 12, whose code is 3.
        Click_Row("lvwNames", 1);
        Type("{Alt+S}");
    });
    EXPECT_EQ(Pick_Record("Bill"), 3);

    In_Dialog("frmBillList", [] { Type("{Down}{Esc}"); });
    EXPECT_EQ(Pick_Record("Bill"), 0);
}

TEST_F(PickLists, ReceiptsAndPaymentsAnswerWithTheirOwnCodes)
{
    // A receipt holds no vehicle or destination, so those shown come through its BillCode, while
    // the number shown is its own: receipt 21 lists 5, although bill 1 has number 120.
    Add_Rows("Receipt", "Code, BillCode, BillNo", {"21|1|5", "22|3|12"});
    Add_Rows("PayModeDetails", "PayModeCode, BillNo, VehicleRegNoCode, DestinationCode",
             {"31|12|1|1", "31|5|1|1"});
    In_Dialog("frmBillList", [] {
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("12|KA-01|Hosur", "5|KA-01|Hosur"));
        Type("5{Enter}{Enter}");
    });
    EXPECT_EQ(Pick_Record("Receipt"), 21);

    In_Dialog("frmBillList", [] {
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("5|KA-01|Hosur", "12|KA-01|Hosur"));
        Type("{Down}{Down}{Enter}");
    });
    EXPECT_EQ(Pick_Record("Pay-Mode"), 31);
}

TEST_F(PickLists, RoutesAreFilteredByNameAndSortedByAClickedColumn)
{
    Add_Rows("RouteDetails", "Code, Name, TotalKms, RatePerKM",
             {"1|Malur|9|5", "2|anekal|10|4.5", "3|Magadi|100|12"});
    In_Dialog("frmRouteList", [] {
        Click_Header(2);
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("Magadi|100|12.00", "anekal|10|4.50", "Malur|9|5.00"));
        // The direction turns over with each sort, even when the column changes: kilometres went
        // down first, so names now go up.
        Click_Header(1);
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("anekal|10|4.50", "Magadi|100|12.00", "Malur|9|5.00"));
        Click_Header(2);
        // A filter shows the rows in their first order again.
        Fill("txtName", "MA");
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("Magadi|100|12.00", "Malur|9|5.00"));
        Type("{Backspace}{Backspace}");
        EXPECT_THAT(Rows_Of("lvwNames"), ElementsAre("anekal|10|4.50", "Magadi|100|12.00", "Malur|9|5.00"));
        // The quote and the spaces are dropped, and the ? matches one letter: ma?u finds Malur but
        // not Magadi.
        Fill("txtName", "m' a ?u");
        EXPECT_EQ(Text_Of("txtName"), "ma?u");
        Type("{Down}{Enter}");
    });
    EXPECT_EQ(Pick_Record("Route Details"), 1);
}

TEST(ListFiltering, KeepsTheTicksAndSortsOnlyTheRowsShown)
{
    ListView list({{"Column", 50}});
    list.Show_Check_Boxes();
    std::vector<ListItem> items;
    for (const QString& text : QStringList{"b2", "a1", "b1", "a2"})
        items.push_back({{text}, text == "b1"});
    list.Set_Items(items);
    // The predicate gets the index in the items as they were given, not the row on the screen, so
    // a sort does not disturb it.
    list.Show_Only([&](int given) { return items[given].cells[0].text.startsWith('b'); });
    Sort_ListView(&list, 0, SortType::Text);
    Sort_ListView(&list, 0, SortType::Text);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0, 0), "b1");
    EXPECT_TRUE(list.Is_Checked(0));
    EXPECT_FALSE(list.Is_Checked(1));

    list.Show_Only([](int) { return true; });
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(0, 0), "b2");
    // With the filter lifted the order is b2, a1, b1, a2 again, and the tick has stayed with b1.
    EXPECT_TRUE(list.Is_Checked(2));
}

TEST(ListSorting, OrdersNumbersAndDatesByValueAfterWhatIsNeither)
{
    const auto ascending = [](const QStringList& texts, SortType type) {
        ListView list({{"Column", 50}});
        std::vector<ListItem> items;
        for (const QString& text : texts)
            items.push_back({{text}});
        list.Set_Items(items);
        // The first sort of a new list goes down and the second goes up, hence the two calls.
        Sort_ListView(&list, 0, type);
        Sort_ListView(&list, 0, type);
        QStringList sorted;
        for (int row = 0; row < list.Count(); ++row)
            sorted << list.Text(row, 0);
        return sorted;
    };
    EXPECT_THAT(ascending({"3", "-10", "n/a", "10", "-5", "2.50"}, SortType::Number),
                ElementsAre("n/a", "-10", "-5", "2.50", "3", "10"));
    EXPECT_THAT(ascending({"01/02/2025", "15/12/2024", "soon"}, SortType::Date),
                ElementsAre("soon", "15/12/2024", "01/02/2025"));
}

} // namespace
} // namespace corvanel
