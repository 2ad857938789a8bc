/*
 * Operates the bill window as a clerk would, by keys and clicks, and compares what the grids,
 * labels, messages and tables then hold. The fixture fills the master tables and opens the window;
 * a test then typically begins a bill, adds routes on one tab or several, edits cells and saves.
 * Rows are compared as texts joined by bars. Reading the messages also clears them, so a test sees
 * those since its last look. Several tests change the database directly while the window is open,
 * to see how it copes with figures that it loaded earlier.
 */
#include "bills/bill_window_fixture.h"
#include "data/general_settings.h"
#include "platform/files.h"
#include "support/report_text.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace corvanel {
namespace {

const QString commands = "cmdNewSave cmdEditCancel cmdDeleteRecall cmdList cmdClose cmdPrint cmdLast";

// Stands for any other window: opening it takes the bill window out of the front.
class OtherWindow : public Form {
public:
    OtherWindow() : Form("frmOther", "Other") { setLayout(Line({Close_Button()})); }
};

TEST_F(BillWindow, AWholeBillIsEnteredByKeyboardAndStored)
{
    General_Settings.Halting_StandardHours = 12;
    General_Settings.Halting_RatePerHour = Rs("50");
    EXPECT_EQ(Enabled(commands), "cmdNewSave cmdClose");
    Begin_Bill();
    // The routes of Hosur Dairy in name order; Maddur belongs to the other destination. Kolar
    // shows its rate per kilometre although it will be billed by weight.
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal|100|5.00", "Anekal back|0|450.00", "Kolar|60|4.00"));

    Type("{F7}{Space}{Down}{Space}{Down}{Space}");
    // Tab passes over cells that take no entry. In the first trip it goes from the rate straight
    // to the milk, past the calculated amount; in the return trip, which has no distance or rate
    // to enter, it goes from the DC number to the amount.
    Type("{F8}{Space}{Tab}{Tab}{Tab}DC 1 {Tab}{Tab}{Tab}960{Tab}{Tab}{Tab}50{Tab}");
    Type("{Tab}{Tab}{Tab}{Tab}475.5{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}700{Enter}");
    Type("{Ctrl+PgDown}{F7}{Tab}{Tab}{Space}");
    Type("{Ctrl+PgDown}{F7}{Ctrl+Home}{End}{Space}{F8}{Tab}{Tab}{Tab}800{Tab}020424{Tab}1030{Enter}");
    Type(
        "{Ctrl+PgDown}{F7}{Space}{F8}{F6}{Space}{Tab}{Tab}{Tab}{Tab} Paid in part {F8}{Tab}{Tab}{Tab}{Tab}{Tab}880");
    EXPECT_THAT(Save(), IsEmpty());

    // Trips come to 600 + 475.5 + 350 = 1425.5 and their tolls to 50; with 65 of tolls, 725 of
    // halting and 550 of other trips that makes 2815.5, stored as 2816. The 160 km are 100 + 60,
    // as the return trip adds none.
    EXPECT_EQ(Line_Of("SELECT * FROM Bill"),
              "1|1|2024-04-01|2024-04-30|01/Apr/2024 - 30/Apr/2024|1|1|1|160|1425.5|50|"
              "1475.5|65|725|550|1|0|0|0|2816|Paid in part|0");
    EXPECT_THAT(
        Lines("SELECT * FROM BillDetails"),
        ElementsAre("1|1|Anekal|2024-04-01|DC 1|100|5|500|960|800|160|0|160|100|600|Rate/Km|0|50|0|1|",
                    "2|1|Anekal back|2024-04-02||0|0|475.5|0|0|0|0|0|0|475.5|Rate/Km|0|0|1|2|",
                    "3|1|Kolar|2024-04-03||60|0.5|350|700|800|0|0|0|0|350|Rate/Kg|0|0|0|3|"));
    EXPECT_THAT(
        Lines("SELECT * FROM TollgateDetails"),
        ElementsAre("1|1|1|Anekal|DC 1 |2024-04-01|Bidadi|25|25", "2|1|2||DC 1 |2024-04-01|Attibele|40|40"));
    // From 08:00 to 10:30 the next day is 26.5 hours; less the 12 standard hours, 14.5 x 50 = 725.
    EXPECT_EQ(Line_Of("SELECT * FROM HaltingDetails"),
              "1|1|Anekal|2024-04-01|2024-04-01|08:00|2024-04-02|10:30|12|"
              "1D 2H 30M|26Hours 30Min.|14H 30M |14Hours 30Min.|0|50|725");
    EXPECT_EQ(Line_Of("SELECT * FROM OtherDetails"),
              "1|1|Anekal|2024-04-15||100|5|500|880|800|80|0|0|50|550|0|1");
    EXPECT_EQ(Enabled(commands), commands);
}

TEST_F(BillWindow, ShowsEightTripsAndEveryColumnOnASmallScreen)
{
    Begin_Bill();
    for (int trips = 0; trips < 8; ++trips)
        Add_Route(anekal);
    const auto* grid = Control<Grid>("sprBill");
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
}

TEST_F(BillWindow, WithoutExcessMilkATripIsStillRepriced)
{
    Begin_Bill();
    Choose("cboVehicleType", "Van");
    EXPECT_EQ(Text_Of("lblExcessMilk"), "(Total Excludues Excess Milk Value)");
    Add_Route(anekal);
    Add_Route(anekal_return);
    // The Van pays no excess, so 960 against 800 adds nothing. The fraction of 120.75 km is
    // dropped, giving 120 x 5 = 600, and the return trip ignores the toll and the standard typed
    // into it.
    Fill_Cell("sprBill", trip::milk, 1, "960");
    Fill_Cell("sprBill", trip::kms, 1, "120.75");
    Fill_Cell("sprBill", trip::toll, 2, "99");
    Fill_Cell("sprBill", trip::standard, 2, "99");
    EXPECT_THAT(Rows_Of("sprBill"),
                ElementsAre("Anekal|01-04-2024||120|5.00|600.00|960|800|0|0|0|0.00|600.00|0",
                            "Anekal back|02-04-2024||||450.00|0||||||450.00|"));
    EXPECT_EQ(Totals(), "120|1050.00|0.00|1050.00||||1050");
}

TEST_F(BillWindow, TheRouteListFollowsTheSearchAndAddsARouteAsItIsStoredNow)
{
    Begin_Bill();
    Add_Rows("RouteDetails", "Code, Name, TotalKms, RatePerKM, DestinationCode", {"4|Kanakapura|40|3|1"});
    // The search matches the beginning of a name, whatever the case: Anekal has a k but is left
    // out.
    Fill("txtSearch", "k");
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Kanakapura|40|3.00", "Kolar|60|4.00"));

    Open_Database().Execute_Script("UPDATE RouteDetails SET TotalKms = 45 WHERE Code = 4;"
                                   "DELETE FROM RouteDetails WHERE Code = 1");
    // Row 2 is the deleted Kolar. The refused click also reloads the list, so the next one adds
    // Kanakapura at its new distance, 45 x 3 = 135.
    Add_Route(2);
    Add_Route(1);
    EXPECT_THAT(Messages(), ElementsAre(Has("changed or deleted")));
    EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has("Kanakapura|01-04-2024||45|3.00|135.00")));
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Kanakapura|45|3.00"));
}

TEST_F(BillWindow, TheRouteListShowsTheFiguresThatAreBilled)
{
    Begin_Bill();
    // Money is stored as whole ten-thousandths: 120000 is 12.00 and 5000000 is 500.00.
    Open_Database().Execute_Script(
        "UPDATE RouteDetails SET TotalKms = 35, RatePerKM = 120000, ReturnAmount = 5000000 WHERE Code = 2");
    // Leaving the window and coming back makes it read the routes again.
    Open<OtherWindow>();
    workspace.Show<frmBill>();
    Settle();
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal|35|12.00", "Anekal back|0|500.00", "Kolar|60|4.00"));
    Add_Route(anekal);
    Add_Route(anekal_return);
    EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has("Anekal|01-04-2024||35|12.00|420.00"),
                                                Has("Anekal back|02-04-2024||||500.00")));

    // Changed while the bill window stays in front: a click on the old figures shows the new ones instead.
    Open_Database().Execute_Script("UPDATE RouteDetails SET RatePerKG = 7500 WHERE Code = 1;"
                                   "UPDATE RouteDetails SET TotalKms = 40 WHERE Code = 2");
    Add_Route(anekal);
    EXPECT_THAT(Messages(), ElementsAre(Has("changed or deleted")));
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal|40|12.00", "Anekal back|0|500.00", "Kolar|60|4.00"));
    // The refused click has refreshed the weight rate as well, 7500 being 0.75, though the list
    // does not show it. The trip already billed at 35 km keeps its figures.
    Add_Route(kolar_by_weight);
    Add_Route(anekal);
    EXPECT_THAT(Rows_Of("sprBill"),
                ElementsAre(Has("|35|12.00|"), Has("Anekal back"), Has("Kolar|03-04-2024||60|0.75|"),
                            Has("Anekal|04-04-2024||40|12.00|480.00")));
}

TEST_F(BillWindow, AVehicleOrTypeRenamedMeanwhileStillPricesTheTrips)
{
    // The window is already open with the old names. Pricing must still find the standard of 800
    // and no excess for the Van, so it cannot go by the names now stored.
    Open_Database().Execute_Script("UPDATE VehicleRegNo SET Name = 'KA-01 A' WHERE Code = 1;"
                                   "UPDATE VehicleTypes SET Name = 'Small van' WHERE Code = 2");
    Begin_Bill();
    Choose("cboVehicleType", "Van");
    Add_Route(anekal);
    Fill_Cell("sprBill", trip::milk, 1, "960");
    EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has("|960|800|0|0|0|0.00|500.00|")));
}

TEST_F(BillWindow, TheKeyboardGoesOnAtANewRowAndAfterALookAtAnotherWindow)
{
    Begin_Bill();
    // A space on the route list adds a row, and F8 goes to the first one just added. The second
    // entry is unfinished when the other window opens, and Down must still lead from there to row
    // 3.
    Type("{F7}{Space}{F8}{Tab}{Tab}{Tab}first{F7}{Space}{Space}{F8}{Tab}{Tab}{Tab}second");
    Form* bill = workspace.Front_Form();
    Open<OtherWindow>();
    workspace.Send_User_To(bill);
    Settle();
    Type("{Down}third{Enter}");
    EXPECT_THAT(Rows_Of("sprBill"), ElementsAre(Has("|first|"), Has("|second|"), Has("|third|")));
}

TEST_F(BillWindow, AClickDeletesOnlyTheRowThatItWasAimedAt)
{
    Begin_Bill();
    Turn_To(BillTab::Tolls);
    constexpr int rows = 40;
    for (int row = 0; row < rows; ++row)
        Add_Route(anekal);

    // Ending the entry adds a blank row below the last one in view.
    auto* grid = Control<Grid>("sprTollgate");
    grid->setFocus();
    grid->Set_Active_Cell(5, rows);
    Type("Own name");
    // The click itself ends the entry, which adds row 41 and may move the rows under the pointer.
    // Row 39 has to go, so that row 38 and the own name remain.
    Click_Cell("sprTollgate", 9, rows - 1);
    EXPECT_THAT(Rows_Of("sprTollgate").last(3), ElementsAre(Has("38|"), Has("Own name"), Has("0.00")));

    grid->scrollToTop();
    const QPoint button = grid->visualRect(grid->model()->index(0, 8)).center();
    // Sent to the window, so the second click falls on whatever then lies under the pointer. One
    // row may go, which leaves serial 2 at the top.
    QTest::mouseDClick(grid->window()->windowHandle(), Qt::LeftButton, {},
                       grid->viewport()->mapTo(grid->window(), button));
    EXPECT_EQ(grid->Text(1, 1), "2");
}

TEST_F(BillWindow, TollgateRowsKeepTheirGroupsAndTotals)
{
    Begin_Bill();
    Turn_To(BillTab::Tolls);
    Add_Route(anekal);
    Fill_Cell("sprTollgate", 4, 1, "77");
    Fill_Cell("sprTollgate", 5, 1, "a");
    // Column 8 opens a further row of the same group, with the date and DC number copied and no
    // serial.
    Click_Cell("sprTollgate", 8, 1);
    Fill_Cell("sprTollgate", 5, 2, "Bidadi");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre("1|Anekal|01-04-2024|77|Attibele|40.00|40.00",
                                                    "||01-04-2024|77|Bidadi|0.00|", "||01-04-2024|||0.00|"));
    // The group total stands on its last row, 40 + 12.5 = 52.5; the serial 2 then puts the 5.00 in
    // a group of its own.
    Fill_Cell("sprTollgate", 6, 2, "12.5");
    Fill_Cell("sprTollgate", 6, 3, "5");
    Fill_Cell("sprTollgate", 1, 3, "2");
    EXPECT_THAT(Rows_Of("sprTollgate"), ElementsAre(Has("40.00|"), Has("12.50|52.5"), Has("5.00|5.00")));
    Click_Cell("sprTollgate", 9, 1);
    EXPECT_EQ(Totals(), "||||17.50|||18");
}

TEST_F(BillWindow, ACopyStopsCleanlyAtATripWithoutADate)
{
    General_Settings.Halting_RatePerHour = Rs("50");
    Begin_Bill();
    for (const int route : {anekal_return, anekal, anekal})
        Add_Route(route);
    // Copying takes the trips in order, so the first two arrive before the third one fails.
    Fill_Cell("sprBill", trip::date, 3, "");
    Choose("cboVehicleRegNo", "KA-02");
    // On the trips tab the click brings no message; the three errors come from the other tabs.
    for (const BillTab tab : {BillTab::Trips, BillTab::Tolls, BillTab::Halts, BillTab::OtherTrips}) {
        Turn_To(tab);
        Click("cmdCopy_All");
    }
    EXPECT_THAT(Messages(),
                AllOf(testing::SizeIs(3), testing::Each(Has("Bill: Error in Copy_ALL_From_Bill()."))));
    EXPECT_THAT(Rows_Of("sprTollgate"),
                ElementsAre("|Anekal back|01-04-2024|||0.00|", "|Anekal|02-04-2024|||0.00|0.00"));
    EXPECT_EQ(Rows_Of("sprHalting").last(),
              "Anekal|02-04-2024|01-04-2024|14:35|01-04-2024|14:35|0|||0.00|0.00");
    EXPECT_EQ(Text_Of("lblTotal_Other"), "950.00 ");

    // The vehicle is now KA-02 with a standard of 900; the copied trip keeps the 800 it was billed
    // with.
    Add_Route(anekal);
    EXPECT_THAT(Rows_Of("sprOther"), ElementsAre(Has("450.00"), Has("|0|800|"), Has("|0|900|")));
}

// The second trip takes the totals beyond the widest figure that the boxes are first sized for.
TEST_F(BillWindow, AWiderFontCutsNoTotal)
{
    // Puts the font back when the test is left, also by a failed assertion.
    const struct UsualFont {
        QFont font = QApplication::font();
        ~UsualFont() { QApplication::setFont(font); }
    } usual;
    QFont wide("DejaVu Sans");
    wide.setPixelSize(14);
    QApplication::setFont(wide);
    Reopen();
    Begin_Bill();
    // 99999 x 10.87 = 1086989.13 and 99999 x 9999.99 = 999989000.01, which add up to
    // 1001075989.14.
    for (const char* rate : {"10.87", "9999.99"}) {
        Add_Route(anekal);
        Fill_Cell("sprBill", trip::kms, Control<Grid>("sprBill")->Row_Count(), "99999");
        Fill_Cell("sprBill", trip::rate, Control<Grid>("sprBill")->Row_Count(), rate);
        for (QLabel* total :
             Front_Window()->findChildren<QLabel*>(QRegularExpression("^lblTotal|^lblGrand"))) {
            const int room = total->contentsRect().width() - total->indent();
            EXPECT_GE(room, total->fontMetrics().horizontalAdvance(total->text()))
                << total->objectName().toStdString() << " cuts " << total->text().toStdString();
        }
    }
    EXPECT_EQ(Text_Of("lblTotal_Bill").trimmed(), "1001075989.14");
}

// A figure too wide for its cell would be drawn smaller than the others in its column.
TEST_F(BillWindow, EveryFigureOfATripFitsItsCellInTheUsualFontAndALargerOne)
{
    const struct UsualFont {
        QFont font = QApplication::font();
        ~UsualFont() { QApplication::setFont(font); }
    } usual;
    for (const QFont& font : {usual.font, QFont("Liberation Sans", 14)}) {
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        ASSERT_TRUE(workspace.Close_All());
        // Room for the larger window; the workspace takes the font before the window does.
        workspace.setGeometry(0, 0, 1920, 1000);
        Settle();
        workspace.Show<frmBill>();
        Settle();
        Begin_Bill();
        const auto* grid = Control<Grid>("sprBill");
        for (const char* rate : {"10.87", "9999.99"}) {
            Add_Route(anekal);
            Fill_Cell("sprBill", trip::kms, grid->Row_Count(), "99999");
            Fill_Cell("sprBill", trip::rate, grid->Row_Count(), rate);
        }
        ASSERT_EQ(grid->Text(trip::amount, 2), "999989000.01");
        constexpr int padding = 2 * 4;
        for (int row = 1; row <= grid->Row_Count(); ++row) {
            for (int column = trip::kms; column <= trip::toll; ++column) {
                const QString& text = grid->Text(column, row);
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text),
                          grid->columnWidth(column - 1) - padding)
                    << text.toStdString() << " in column " << column;
            }
        }
        Type("{Alt+C}");
    }
}

TEST_F(BillWindow, ALargerFontShowsEveryTabWholeAndRemarksOfALine)
{
    const struct UsualFont {
        QFont font = QApplication::font();
        ~UsualFont() { QApplication::setFont(font); }
    } usual;
    QApplication::setFont(QFont("Liberation Sans", 14));
    ASSERT_TRUE(workspace.Close_All());
    workspace.setGeometry(0, 0, 1920, 1000);
    // The workspace takes the font before the window does.
    Settle();
    workspace.Show<frmBill>();
    Settle();

    // As narrow as the window can make it.
    auto* tab_widget = Control<BillTabs>("SSTabBill");
    tab_widget->resize(tab_widget->minimumSizeHint());
    const QTabBar* tabs = tab_widget->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QRect place = tabs->tabRect(tab);
        EXPECT_TRUE(tabs->rect().contains(place)) << tabs->tabText(tab).toStdString();
        EXPECT_GT(place.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)));
    }
    const auto* remarks = Control<MemoBox>("txtRemarks");
    EXPECT_GE(remarks->viewport()->width(),
              remarks->fontMetrics().horizontalAdvance("Paid by cheque on 30-04-24"));
}

TEST_F(BillWindow, AHaltIsChargedAtTheRateSetInTheOptions)
{
    General_Settings.Halting_StandardHours = 1;
    General_Settings.Halting_RatePerHour = Rs("12.50");
    Begin_Bill();
    Turn_To(BillTab::Halts);
    Add_Route(anekal);
    // 14:35 to 17:05 is 2.5 hours; less one standard hour, 1.5 x 12.50 = 18.75.
    Fill_Cell("sprHalting", 6, 1, "1705");
    EXPECT_THAT(Rows_Of("sprHalting"), ElementsAre("Anekal|01-04-2024|01-04-2024|14:35|01-04-2024|17:05|1|"
                                                   "2H 30M|1H 30M |12.50|18.75"));
    EXPECT_THAT(Save(), IsEmpty());
    EXPECT_EQ(Line_Of("SELECT RatePerHour, Amount FROM HaltingDetails"), "12.5|18.75");
}

TEST_F(BillWindow, TheHeaderIsCheckedInOrder)
{
    Begin_Bill();
    EXPECT_THAT(Save(), IsEmpty());
    Type("{Alt+N}");
    EXPECT_EQ(Text_Of("txtBillNo"), "2");
    Fill("txtBillNo", "0");
    Fill("dtpToPeriod", "14042024");
    // A message, the field that gets the focus, and the keys typed there to mend it. The number
    // first becomes 1, which the earlier bill has, and the later 0 is added to it to make 10.
    // Equal dates pass, so 15 April to 15 April is stored.
    const std::array<const char*, 3> steps[] = {
        {"Invalid Bill No.", "txtBillNo", "1"},
        {"Select Vehicle Reg. No.", "cboVehicleRegNo", "{End}"},
        {"Select Destination Name", "cboDestination", "{Down}"},
        {"Select Vehicle Type", "cboVehicleType", "{Down}"},
        {"Bill No. already used.", "txtBillNo", "0"},
        {"To-Date should be greater than From-Date", "dtpToPeriod", "15"}};
    for (const auto& [message, field, remedy] : steps) {
        EXPECT_THAT(Save(), ElementsAre(message));
        EXPECT_EQ(Focused(), field);
        Type(remedy);
    }

    // {End} had picked the last vehicle, code 3. Saving refuses it once its stored name differs
    // from the chosen one, and it has to be chosen again under the new name.
    Open_Database().Execute("UPDATE VehicleRegNo SET Name = 'Took its code' WHERE Code = 3");
    EXPECT_THAT(Save(), ElementsAre("Select Vehicle Reg. No."));
    Choose("cboVehicleRegNo", "Took its code");
    EXPECT_THAT(Save(), IsEmpty());
    EXPECT_EQ(Line_Of("SELECT BillNo, Periods FROM Bill WHERE Code = 2"), "10|15/Apr/2024 - 15/Apr/2024");
}

TEST_F(BillWindow, EveryRowIsCheckedOnItsOwnTab)
{
    Begin_Bill();
    Add_Route(anekal_return);
    Add_Route(anekal);
    // The return trip dated 1 May is not reported in any step below; the period is checked here
    // for the ordinary trip in row 2.
    Fill_Cell("sprBill", trip::date, 1, "01052024");
    Fill_Cell("sprBill", trip::date, 2, "31042024");
    const std::pair<const char*, int> cleared[] = {{"sprTollgate", 3}, {"sprHalting", 6}, {"sprOther", 3}};
    for (const auto& [grid, column] : cleared) {
        Type("{Ctrl+PgDown}");
        Add_Route(anekal);
        Fill_Cell(grid, column, 1, "");
    }

    // The remedy is typed where the refused save has left the focus, so a wrong cell would bring
    // the same message again. Tolls and other trips accept dates outside the period, such as
    // 01-01-2020.
    const struct {
        const char* message;
        const char* grid;
        const char* remedy;
    } steps[] = {
        {"Invalid Trip Date in Row no. 2", "sprBill", "01052024"},
        {"Invalid Trip Date in Row no. 2\nDate should be between From-Date and To-Date", "sprBill", "300424"},
        {"Invalid Trip Date in Row no. 1", "sprTollgate", "010120"},
        {"Invalid Tollgate Amount in Row no. 1", "sprTollgate", "5"},
        {"Invalid Trip Date in Row no. 1", "sprHalting", "1500"},
        {"Invalid Halting Amount in Row no. 1", "sprHalting", "500"},
        {"Invalid Trip Date in Row no. 1", "sprOther", "010130"}};
    for (const auto& step : steps) {
        EXPECT_THAT(Save(), ElementsAre(step.message));
        EXPECT_EQ(Focused(), step.grid);
        Type(step.remedy);
    }
    EXPECT_THAT(Save(), IsEmpty());
}

TEST_F(BillWindow, AnAmountTooLargeIsReportedAndNeverStored)
{
    Begin_Bill();
    Add_Route(anekal);
    // Makes the amount 99999 x 999999 = 99998900001, which still fits; with a standard of 1 the
    // excess multiplies it by nearly the whole milk figure.
    for (const auto& [column, keys] :
         {std::pair{trip::kms, "99999"}, {trip::rate, "999999"}, {trip::standard, "1"}})
        Fill_Cell("sprBill", column, 1, keys);
    const QStringList before = Rows_Of("sprBill");
    Fill_Cell("sprBill", trip::milk, 1, "999999");
    EXPECT_THAT(Messages(), ElementsAre(Has("Overflow")));
    EXPECT_EQ(Rows_Of("sprBill"), before);

    // Each row fits; their sum does not.
    Fill_Cell("sprBill", trip::milk, 1, "9000");
    Turn_To(BillTab::OtherTrips);
    // Milk of 9000 makes a total of 899990100009000; a second trip of that size takes the sum
    // beyond the limit, and saving is refused until the copy is removed.
    Click("cmdCopy_All");
    EXPECT_THAT(Messages(), ElementsAre(Has("Overflow")));
    EXPECT_THAT(Save(), ElementsAre(Has("Overflow")));
    Click_Cell("sprOther", trip::remove, 1);
    EXPECT_THAT(Save(), IsEmpty());
}

TEST_F(BillWindow, ABillIsCancelledAndRecalledButNotWhileItIsReferredTo)
{
    Begin_Bill();
    Add_Route(anekal);
    Save();
    Add_Rows("Receipt", "BillCode", {"1"});
    // The receipt blocks the deletion before the question is asked.
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Bill is used in Receipt."));

    Open_Database().Execute("DELETE FROM Receipt");
    Type("{Alt+D}");
    Reopen();
    Type("{Alt+N}{Alt+C}");
    // A cancelled bill ignores this click, so the row is still there after the recall.
    Click_Cell("sprBill", trip::remove, 1);
    EXPECT_TRUE(Control("picCancel")->isVisible());
    EXPECT_EQ(Enabled("cmdEditCancel cmdDeleteRecall cmdPrint"), "cmdDeleteRecall cmdPrint");

    Type("{Alt+R}");
    EXPECT_THAT(Messages(), ElementsAre("Delete Bill?", "Recall Bill?"));
    EXPECT_FALSE(Control("picCancel")->isVisible());
    EXPECT_EQ(Enabled(commands), commands);
    EXPECT_EQ(Rows_Of("sprBill").size(), 1);
    EXPECT_EQ(Line_Of("SELECT Cancelled FROM Bill"), "0");
}

TEST_F(BillWindow, PrintsTheLayoutOfTheTabAlsoAfterAPrintThatFailed)
{
    Begin_Bill();
    Turn_To(BillTab::OtherTrips);
    Add_Route(anekal);
    Save();
    Choose("cboBillType", "DUPLICATE");

    const QString layout = In_Application_Folder("Reports/Others.rpt");
    Rename(layout, layout + ".away");
    Type("{Alt+P}");
    EXPECT_THAT(Messages(), ElementsAre(Has("Others.rpt")));
    Rename(layout + ".away", layout);
    // Enter prints again because the failed attempt has left the focus on the print button.
    Type("{Enter}");
    EXPECT_THAT(Report_Text(),
                AllOf(Has("DUPLICATE"), Has("01-04-2024 To: 30-04-2024"), Has("Rs. Five Hundred Only.")));
    Type("{Alt+D}");
    EXPECT_EQ(desktop.requests.back().file_name, "Others 1.pdf");

    Type("{Esc}");
    EXPECT_EQ(Focused(), "cmdPrint");
}

TEST_F(BillWindow, ABillThatFailsToLoadShowsNothingAndCannotBeEdited)
{
    for (int bill = 0; bill < 2; ++bill) {
        Begin_Bill();
        Add_Route(anekal);
        Save();
    }
    // The first bill gets a trip that cannot be loaded; the second keeps good rows but names a
    // destination that does not exist, and a total of 123.00.
    Open_Database().Execute_Script(
        "UPDATE BillDetails SET TripDate = NULL WHERE BillCode = 1;"
        "UPDATE Bill SET DestinationCode = 9, TotalAmount = 1230000 WHERE Code = 2");
    Click("cmdPrevious");
    EXPECT_THAT(Messages(),
                ElementsAre(AllOf(Has("Bill: Error in FillFileds()."), Has("WHERE BillCode = 1"))));
    // After the error the window is emptied instead of showing half a bill, and the commands that
    // act on a loaded bill are disabled.
    EXPECT_THAT(Rows_Of("sprBill"), IsEmpty());
    EXPECT_EQ(Totals(), "|||||||");
    EXPECT_EQ(Enabled(commands), "cmdNewSave cmdList cmdClose cmdLast");

    // One that only lacks a master loads whole, with its totals as stored.
    Click("cmdNext");
    EXPECT_EQ(Text_Of("cboDestination"), "");
    // Taken from the Bill table and not added up again: the altered 123.00 stands beside the
    // untouched 500.00.
    EXPECT_EQ(Totals(), "100|123.00|0.00|500.00|0.00|0.00|0.00|500");
    EXPECT_EQ(Enabled(commands), commands);
}

} // namespace
} // namespace corvanel
