/*
 * Prints bills straight from rows put into the tables and reads the report back as text or as an
 * image. The fixture stores three bills: 12 with rows of every kind, 13 with rows that must stay
 * off it, and 14 empty, for tests that add rows of their own. Print_Bill gets the totals in a
 * BillToPrint, so a test that changes them writes the same figures to the Bill row. Most tests go
 * through every layout that Print_File_Choices offers.
 */
#include "bills/bill_print.h"
#include "common/report_viewer.h"
#include "data/general_settings.h"
#include "support/report_text.h"
#include "support/window_test.h"

#include <QPainter>

namespace corvanel {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Not;

// BillDetails and OtherDetails share these columns. The values in each row string below follow
// this order, parted by bars, and BillDetails rows add three more at the end.
const QString trip_columns =
    "BillCode, Code, RouteName, TripDate, DCNo, TotalKms, RatePerKM, Amount, TotalMilk, "
    "StdKgsPerLoad, ExcessMilk, Calculated_Excess_Milk, ExcessLoadAmount, TotalAmount, ReturnType";

// Bill 12 has rows of every kind, and bill 13 a row of each that must never show on it.
class BillPrint : public WindowTest {
protected:
    BillPrint()
    {
        // Leaves the firm added next as the only one.
        Open_Database().Execute("DELETE FROM FirmDetails");
        Add_Rows("FirmDetails", "FirmName, Address1, Place, PhoneNo",
                 {"Lakshmi Carriers|14 Dairy Circle|Kolar|2656"});
        Add_Rows("VehicleRegNo", "Code, Name", {"3|KA01AB1234"});
        Add_Rows("DestinationDetails", "Code, Name, CustomerName, CustomerAddress, Place",
                 {"4|Main Dairy|Kaveri Union|Plot 7\nSt. Mary's Road|Krishnagiri"});
        // Bill 12's totals agree with its rows: the trips 550 + 204.50 + 480 make 1234.50, and the
        // trip toll of 40 brings that to 1274.50. Bill 13's nines would stand out on another bill.
        Add_Rows(
            "Bill",
            "Code, BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalAmount, "
            "Total_Bill_BillTollgate_Amount, TotalAmount_Tollgate, TotalAmount_Halting, TotalAmount_Other",
            {"13|502|2024-05-01|2024-05-31|3|4|9|9|9|9|9",
             "12|501|2024-04-01|2024-04-30|3|4|1234.5|1274.5|95|250|660",
             "14|503|2024-06-01|2024-06-30|3|4|0|0|0|0|0"});
        // Trip 1 shows the cut-off at work: 960 kg is 160 over the standard 800, but only the 80
        // up to 880 count, so 500 × 80 ÷ 800 adds 50. Trip 3 is priced by weight, 960 kg at 0.50.
        // The rows go in as 2, 1, 3, so the printed order has to come from Code.
        Add_Rows("BillDetails",
                 trip_columns + ", Default_Rate_Type, Bill_Tollgate_Amount, Cut_Off_Excess_Milk",
                 {"12|2|Homeward|2024-04-03||0|0|204.5|0|0|0|0|0|204.5|1|Rate/Km|0|0",
                  "12|1|Hosur|2024-04-02|D1|100|5|500|960|800|160|80|50|550|0|Rate/Km|40|880",
                  "12|3|Malur|2024-04-04|D3|60|0.5|480|960|800|0|0|0|480|0|Rate/Kg|0|880"});
        // There is no cut-off here: the full 80 kg of excess counts, and 600 × 80 ÷ 800 adds 60.
        // The calculated excess is 0, so the 80 that is printed has to come from ExcessMilk.
        Add_Rows("OtherDetails", trip_columns, {"12|1|Tumkur|2024-04-09|D9|120|5|600|880|800|80|0|60|660|0"});
        // The first three rows are the tolls of one trip. The route stands on the first of them
        // and their sum, 35 + 20 + 10 = 65, on the last, and the zero totals print as blanks.
        Add_Rows("TollgateDetails",
                 "BillCode, Code, SlNo, RouteName, TripDate, DCNo, TollgateName, Amount, TotalAmount",
                 {"12|1|1|Hosur|2024-04-02|D1|Attibele|35|0", "12|2|||2024-04-02|D1|Bidadi|20|0",
                  "12|3|1||2024-04-02|D1|Hoskote|10|65", "12|4|2|Malur|2024-04-04|D3|Nandi|30|30"});
        // From 20:00 to 06:20 is 10 hours 20 minutes. Less the standard 8 that leaves 2 hours 20,
        // and the 20 minutes count as half an hour, so 2.5 hours at 100 make 250.
        Add_Rows(
            "HaltingDetails",
            "BillCode, Code, RouteName, HaltingDate, HaltingInDate, HaltingInTime, HaltingOutDate, HaltingOutTime, "
            "StandardHours, Duration_Total_Day, Duration_Halting_Day, RatePerHour, Amount",
            {"12|1|Hosur|2024-04-02|2024-04-02|20:00|2024-04-03|06:20|8|10H 20M|2H 20M |100|250"});
        for (const char* table : {"BillDetails", "OtherDetails", "TollgateDetails", "HaltingDetails"})
            Add_Rows(table, "BillCode, Code, RouteName", {"13|1|Elsewhere"});
    }

    QImage First_Page(const QString& print_file)
    {
        Print_Bill(bill, print_file, "ORIGINAL");
        // A new QImage holds undefined pixels, so it is filled with white before painting. The
        // tests that compare pages or count colours rely on that.
        QImage page(420, 594, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        workspace.Find<frmReport>()->Shown().Paint(painter, 1, page.rect());
        return page;
    }

    // The values are given by position, so they must follow the order of BillToPrint's members:
    // code, period, cancelled, then the totals for trips, trips with tolls, tollgate, halting and
    // others.
    BillToPrint bill{12,           {2024, 4, 1}, {2024, 4, 30}, false,     Rs("1234.5"),
                     Rs("1274.5"), Rs("95"),     Rs("250"),     Rs("660"), 501};
};

TEST_F(BillPrint, EachLayoutPrintsItsRowsItsTotalAndItsWords)
{
    // The named tollgate bill and the tollgate certificate print the same table, so they share
    // this text. The halting bill likewise adds only its rate, amount and total to the line that
    // its certificate prints.
    const QString tolls =
        "1 02-04-2024 Hosur D1 Attibele 35.00\n02-04-2024 D1 Bidadi 20.00\n"
        "1 02-04-2024 D1 Hoskote 10.00 65.00\n2 04-04-2024 Malur D3 Nandi 30.00 30.00\nTotal 95.00\n";
    const QString halt = "1 02-04-2024 Hosur 02-04-2024 20:00 03-04-2024 06:20 10H 20M 8 2H 20M";
    const QString excess_rule = "Excess Amount = Amount × Excess ÷ Std.\n";
    // The layouts stand in the order of the print choices, which the end of the test compares.
    // Empty words mark a certificate, which has neither an amount in words nor a copy name.
    const struct {
        QString choice;
        QString heading;
        QString table;
        QString words;
    } layouts[] = {
        {"Bill With Excess Column", "BILL",
         "1 02-04-2024 Hosur D1 100 5.00 500.00 960 800 880 80 50.00 550.00\n"
         "2 03-04-2024 Homeward Return 204.50 204.50\n"
         "3 04-04-2024 Malur D3 60 0.50/kg 480.00 960 800 480.00\n"
         "Total 160 1184.50 1920 80 50.00 1234.50\n"
         "Excess is the milk above the standard load, up to the cut-off if there is one. " +
             excess_rule + "Rounded Total: Rs. 1235\n",
         "One Thousand Two Hundred Thirty Five"},
        {"Bill", "BILL",
         "1 02-04-2024 Hosur D1 100 5.00 960 550.00 40.00 590.00\n"
         "2 03-04-2024 Homeward Return 204.50 204.50\n"
         "3 04-04-2024 Malur D3 60 0.50/kg 960 480.00 480.00\n"
         "Total 160 1920 1234.50 40.00 1274.50\n"
         "The amounts include Rs. 50.00 for excess milk.\nRounded Total: Rs. 1275\n",
         "One Thousand Two Hundred Seventy Five"},
        {"Tollgate", "TOLLGATE BILL",
         "1 02-04-2024 Hosur D1 3 65.00\n2 04-04-2024 Malur D3 1 30.00\nTotal 4 95.00\n", "Ninenty Five"},
        {"Tollgate With Name", "TOLLGATE BILL", tolls, "Ninenty Five"},
        {"Tollgate Certificate", "TOLLGATE CERTIFICATE", tolls, ""},
        {"Halting", "HALTING BILL",
         halt +
             " 100.00 250.00\nTotal 250.00\n"
             "Beyond the standard hours, a part of an hour counts as half an hour above 15 minutes and as a whole hour above 45.\n",
         "Two Hundred Fifty"},
        {"Halting Certificate", "HALTING CERTIFICATE", halt + '\n', ""},
        {"Others", "BILL",
         "1 09-04-2024 Tumkur D9 120 5.00 880 660.00\nTotal 120 880 660.00\n"
         "The amounts include Rs. 60.00 for excess milk.\n",
         "Six Hundred Sixty"},
        {"Others With Excess Column", "BILL",
         "1 09-04-2024 Tumkur D9 120 5.00 600.00 880 800 80 60.00 660.00\nTotal 120 600.00 880 80 60.00 660.00\n"
         "Excess is the milk above the standard load. " +
             excess_rule,
         "Six Hundred Sixty"},
    };

    QStringList choices;
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.choice.toStdString());
        choices << layout.choice;
        Print_Bill(bill, layout.choice, "DUPLICATE");
        // Saves the report, so that the suggested file name can be checked: the layout's name and
        // the bill number.
        Type("{Alt+D}");
        EXPECT_EQ(desktop.requests.back().file_name, layout.choice + " 501.pdf");
        const QString text = Report_Text();
        EXPECT_THAT(text,
                    AllOf(Has("Bill No. 501"), Has("KA01AB1234"), Has("Kaveri Union"),
                          Has("St. Mary's Road\nKrishnagiri"), Has("Page 1 of 1"), Not(Has("Elsewhere"))));
        // A certificate is worded as the customer's statement and signed by the customer, while a
        // bill opens with the firm's address and closes with the amount in words. That amount is
        // the rounded total where one is printed: 1234.50 is spelt as 1235.
        if (layout.words.isEmpty()) {
            EXPECT_THAT(text, AllOf(Has(layout.heading), Has(layout.table), Has("Customer's Signature"),
                                    Not(Has("DUPLICATE"))));
            EXPECT_THAT(text.simplified(),
                        Has("of Lakshmi Carriers, while carrying milk for us from 01-04-2024 to 30-04-2024"));
        } else {
            EXPECT_THAT(text, Has("Lakshmi Carriers\n14 Dairy Circle\nKolar\nPhone: 2656\n" + layout.heading +
                                  " DUPLICATE\n01-04-2024 To: 30-04-2024\n"));
            EXPECT_THAT(text, Has(layout.table + "Amount in Words: Rs. " + layout.words + " Only.\n"));
        }
    }
    // A layout that is added, dropped or moved fails here until the list above follows.
    EXPECT_EQ(Print_File_Choices(), choices);
    EXPECT_EQ(Front_Window()->windowTitle(), "Corvanel");
}

// Bill 14 in the largest figures that a month may bring (Bill_Head.inc tells them): trips of the most
// kilometres, kilograms and rates that the boxes take, enough of them for the totals to reach their widths,
// and a total of nine digits of rupees for every kind of charge.
TEST_F(BillPrint, EveryFigureOfALargeBillIsPrintedAtTheSizeOfItsNeighbours)
{
    // The figures are worked out as a real bill's would be: 9999 km at 45489.99 is 454854410.01,
    // and the excess of 1999 kg over a load of 18000 adds 50514109.20. The third trip has the
    // largest rate by weight, 999999 for each of 100 kg.
    QStringList trips{
        "14|1|Hosur Main Dairy|2024-06-02|DC 10234|9999|45489.99|454854410.01|19999|18000|1999|1999|"
        "50514109.2|505368519.21|0|Rate/Km|3556.57|19000",
        "14|2|Malur|2024-06-03||9999|45.49|574998.11|12640|18000|0|0|0|574998.11|0|Rate/Kg|3556.56|0",
        "14|3|Kolar|2024-06-04|DC 10236|9999|999999|99999900|100|0|0|0|0|99999900|0|Rate/Kg|999999|0"};
    QStringList other_trips{
        "14|1|Tumkur|2024-06-09|D9|9999|45489.99|454854410.01|19999|18000|1999|0|50514109.2|505368519.21|0"};
    // Eleven rows with the widest kilometres and weights but a rate of only 0.01, so those columns
    // reach their full totals while the rupees stay within nine digits. The two-digit code also
    // serves as the day and as the end of the DC number.
    for (int code = 4; code <= 14; ++code) {
        const QString longest =
            QString("14|%1|Malur|2024-06-%1|DC 102%1|99999|0.01|999.99|999999|1000|998999|")
                .arg(code, 2, 10, QChar('0'));
        trips << longest + "998999|998989.01|999989|0|Rate/Km|999999|0";
        other_trips << longest + "0|998989.01|999989|0";
    }
    Add_Rows("BillDetails", trip_columns + ", Default_Rate_Type, Bill_Tollgate_Amount, Cut_Off_Excess_Milk",
             trips);
    Add_Rows("OtherDetails", trip_columns, other_trips);
    Add_Rows(
        "TollgateDetails",
        "BillCode, Code, SlNo, RouteName, TripDate, DCNo, TollgateName, Amount, TotalAmount",
        {"14|1|1|Hosur|2024-06-02|D1|Attibele|99999.99|199999.98", "14|2|||2024-06-02|D1|Bidadi|99999.99|0"});
    Add_Rows(
        "HaltingDetails",
        "BillCode, Code, RouteName, HaltingDate, HaltingInDate, HaltingInTime, HaltingOutDate, HaltingOutTime, "
        "StandardHours, Duration_Total_Day, Duration_Halting_Day, RatePerHour, Amount",
        {"14|1|Hosur|2024-06-02|2024-06-02|20:00|2024-06-30|06:20|8|27D 10H 20M|27D 2H 20M |9999.99|"
         "6577493.42",
         "14|2|Malur|2024-06-01|2024-06-01|00:00|2024-06-30|23:59|8|29D 23H 59M|29D 15H 59M|10000|7120000"});
    // The trip and other totals are the sums of the rows above. The tollgate and halting totals
    // are far larger than their rows, since only their width matters here.
    const BillToPrint large{.code = 14,
                            .period_from = {2024, 6, 1},
                            .period_to = {2024, 6, 30},
                            .trips = Rs("616943296.32"),
                            .trips_with_tolls = Rs("628950397.45"),
                            .tollgate = Rs("987654321.98"),
                            .halting = Rs("876543210.55"),
                            .other = Rs("516368398.21")};
    Open_Database().Execute(
        "UPDATE Bill SET TotalAmount = ?, Total_Bill_BillTollgate_Amount = ?, TotalAmount_Tollgate = ?, "
        "TotalAmount_Halting = ?, TotalAmount_Other = ? WHERE Code = 14",
        {large.trips, large.trips_with_tolls, large.tollgate, large.halting, large.other});
    // Picks out the table lines to measure: those that begin with the heading's "Sl.", with
    // "Total" or with a row number.
    static const QRegularExpression table_line(R"(^(Sl\.|Total|\d+)$)");
    for (const QString& choice : Print_File_Choices()) {
        SCOPED_TRACE(choice.toStdString());
        Print_Bill(large, choice, "ORIGINAL");
        const std::vector<QStringList> smaller = Words_Printed_Smaller(table_line);
        // Each() also passes on an empty list, so at least a heading, a row and a total must have
        // been found first.
        EXPECT_GE(smaller.size(), 3U);
        EXPECT_THAT(smaller, Each(IsEmpty()));
    }
    Print_Bill(large, "Bill With Excess Column", "ORIGINAL");
    // The rates by weight show their unit, and the kilometres add up as 3 × 9999 + 11 × 99999 =
    // 1129986.
    EXPECT_THAT(Report_Text(),
                AllOf(Has("45.49/kg"), Has("999999.00/kg"),
                      Has("Total 1129986 555440308.01 11032728 10990988 61502988.31 616943296.32")));
}

TEST_F(BillPrint, ABillWithoutRowsOrAFirmStillPrints)
{
    Open_Database().Execute("DELETE FROM FirmDetails");
    for (const QString& choice : Print_File_Choices()) {
        // Only the code is given, so the bill number 503 has to come from the Bill row.
        Print_Bill({.code = 14}, choice, "ORIGINAL");
        // A certificate has no amount in words, so its signature line shows that it was printed to
        // the end.
        const QString closing = choice.endsWith("Certificate") ? "Signature" : "Rs. Zero Paise Zero Only.";
        EXPECT_THAT(Report_Text(), AllOf(Has("Bill No. 503"), Has("Nil"), Has(closing)))
            << choice.toStdString();
    }
}

TEST_F(BillPrint, ALongBillRepeatsItsHeadingsAndLosesNoTrip)
{
    QStringList trips;
    // The route name is repeated eight times to make each row tall, so that sixty trips cannot fit
    // on one page.
    for (int code = 1; code <= 60; ++code)
        trips << QString("14|%1|%2|2024-06-01||100|5|500|0|0|0|0|0|500|0")
                     .arg(code)
                     .arg(QString("Devanahalli ").repeated(8));
    Add_Rows("BillDetails", trip_columns, trips);

    Print_Bill({.code = 14}, "Bill With Excess Column", "ORIGINAL");
    const QStringList pages = Report_Pages();
    EXPECT_GT(pages.size(), 1);
    EXPECT_THAT(pages, Each(AllOf(Has("Lakshmi Carriers"), Has("Sl. Date Route"), Has("Bill No. 503"))));
    // Each trip prints this run of figures once, as its zero milk and excess stay blank. A count
    // of exactly 60 means that no trip was lost or printed twice at a page break, and the count of
    // names below shows that no route was cut short.
    EXPECT_EQ(pages.join("").count("100 5.00 500.00 500.00"), 60);
    EXPECT_EQ(pages.join("").count("Devanahalli"), 60 * 8);
}

// Bill 14 over a month of daily trips, each with its toll and its halt, on routes named as usual and for nine
// digits of rupees.
TEST_F(BillPrint, AMonthOfDailyTripsFitsOneSheetInEveryLayout)
{
    // The day's remainder by six picks the route, so each name is used several times within the 31
    // days.
    const QStringList routes{"Hosur Main Dairy Route 12", "Channapatna Route / 2046",
                             "Kolar Gold Fields Route 9", "Hoskote Malur Route / 118",
                             "Tiptur Milk Route / 142",   "Mulbagal Route / 1187"};
    QStringList trips;
    QStringList other_trips;
    QStringList tolls;
    QStringList halts;
    for (int day = 1; day <= 31; ++day) {
        const QString trip = QString("14|%1|%2|2024-07-%3|DC 102%3|")
                                 .arg(day)
                                 .arg(routes[day % routes.size()])
                                 .arg(day, 2, 10, QChar('0'));
        // 10,000 km at Rs. 1,800.00 a km, and a ninth more for the excess milk.
        const QString priced =
            day == 1 ? "9999|16000.01|159984099.99|19999|18000|1999|1999|17767123.1|177751223.09|0"
                     : "10000|1800|18000000|19999|18000|1999|1999|1999000|19999000|0";
        trips << trip + priced + "|Rate/Km|3556.57|19000";
        other_trips << trip + priced;
        tolls << QString("14|%1|%1|%2|2024-07-%3|DC 102%3|Attibele|99999.99|99999.99")
                     .arg(day)
                     .arg(routes[day % routes.size()])
                     .arg(day, 2, 10, QChar('0'));
        // With no standard hours all of the 3 hours 20 minutes count. They are charged as 3.5
        // hours at 10000, which is 35000 a day and 1085000 for the month.
        halts << QString("14|%1|%2|2024-07-%3|2024-07-%3|20:00|2024-07-%3|23:20|0|3H 20M|3H 20M|10000|35000")
                     .arg(day)
                     .arg(routes[day % routes.size()])
                     .arg(day, 2, 10, QChar('0'));
    }
    Add_Rows("BillDetails", trip_columns + ", Default_Rate_Type, Bill_Tollgate_Amount, Cut_Off_Excess_Milk",
             trips);
    Add_Rows("OtherDetails", trip_columns, other_trips);
    Add_Rows("TollgateDetails",
             "BillCode, Code, SlNo, RouteName, TripDate, DCNo, TollgateName, Amount, TotalAmount", tolls);
    Add_Rows("HaltingDetails",
             "BillCode, Code, RouteName, HaltingDate, HaltingInDate, HaltingInTime, HaltingOutDate, "
             "HaltingOutTime, StandardHours, Duration_Total_Day, Duration_Halting_Day, RatePerHour, Amount",
             halts);
    // The trips with tolls add 31 × 3556.57 = 110253.67 to the trips, and the tollgate total is 31
    // × 99999.99.
    const BillToPrint month{.code = 14,
                            .period_from = {2024, 7, 1},
                            .period_to = {2024, 7, 31},
                            .trips = Rs("777721223.09"),
                            .trips_with_tolls = Rs("777831476.76"),
                            .tollgate = Rs("3099999.69"),
                            .halting = Rs("1085000"),
                            .other = Rs("777721223.09")};
    // The fixture stored bill 14 for June, so its period moves to July along with the totals.
    Open_Database().Execute(
        "UPDATE Bill SET PeriodFrom = '2024-07-01', PeriodTo = '2024-07-31', TotalAmount = ?, "
        "Total_Bill_BillTollgate_Amount = ?, TotalAmount_Tollgate = ?, TotalAmount_Halting = ?, "
        "TotalAmount_Other = ? WHERE Code = 14",
        {month.trips, month.trips_with_tolls, month.tollgate, month.halting, month.other});

    for (const QString& choice : Print_File_Choices()) {
        SCOPED_TRACE(choice.toStdString());
        Print_Bill(month, choice, "ORIGINAL");
        const QStringList pages = Report_Pages();
        EXPECT_EQ(pages.size(), 1);
        // A name broken over two lines is no longer found in one piece. The names are collected,
        // so a failure lists the routes that wrapped.
        QStringList wrapped;
        for (const QString& route : routes)
            if (!pages.join("").contains(route))
                wrapped << route;
        EXPECT_THAT(wrapped, IsEmpty());
    }
}

TEST_F(BillPrint, LetterHeadPaperLeavesTheHeadBlankAndMovesNothing)
{
    // The page image is 594 high, and these two parts cover it without a gap: 80 for the head and
    // 514 for the body.
    const QRect head(0, 0, 420, 80);
    const QRect body(0, 80, 420, 514);
    const QImage plain = First_Page("Bill");
    General_Settings.IsLetterHead = true;
    const QImage letter_head = First_Page("Bill");

    QImage blank(head.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Shows that the head normally prints inside this part. Without it, the blank check below
    // could pass on the wrong area.
    EXPECT_TRUE(plain.copy(head) != blank);
    EXPECT_TRUE(letter_head.copy(head) == blank);
    // The body must match pixel for pixel, so the blank head still takes up its full height.
    EXPECT_TRUE(letter_head.copy(body) == plain.copy(body));
}

TEST_F(BillPrint, OnlyACancelledBillIsStamped)
{
    // Counts the pixels whose red exceeds their green by more than 25, which black, grey and white
    // never do. The top 100 rows are left out, and more than 500 such pixels count as a stamp.
    const auto is_stamped = [](const QImage& page) {
        int reddish = 0;
        for (int y = 100; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                reddish += qRed(page.pixel(x, y)) > qGreen(page.pixel(x, y)) + 25;
        return reddish > 500;
    };
    EXPECT_FALSE(is_stamped(First_Page("Halting")));
    // First_Page prints from this member at each call, so the change shows on the next page drawn.
    bill.cancelled = true;
    EXPECT_TRUE(is_stamped(First_Page("Halting")));
    // The certificate carries no stamp even for a cancelled bill.
    EXPECT_FALSE(is_stamped(First_Page("Halting Certificate")));
}

} // namespace
} // namespace corvanel
