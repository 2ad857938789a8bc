/*
 * Checks the calculations behind a bill without opening its window: trip prices, halting charges,
 * toll groups, totals, and the labels and filter of attachments. Tables of cases pair the input
 * with the expected result written as one text, so a failure shows the whole row of figures. The
 * attachment test works through General_Settings and File_Types, which it sets before reading the
 * filter.
 */
#include "bills/attachment_rules.h"
#include "bills/bill_totals.h"
#include "bills/halting_charge.h"
#include "bills/tollgate_groups.h"
#include "bills/trip_pricing.h"
#include "data/general_settings.h"
#include "support/data_test.h"

namespace corvanel {
namespace {

QString Figures(const Trip& trip)
{
    return QString("%1 %2 %3 %4 %5")
        .arg(Format_Amount(trip.amount), QString::number(trip.excess),
             QString::number(trip.calculated_excess), Format_Amount(trip.excess_amount),
             Format_Amount(trip.total));
}

TEST(TripPricing, PaysExcessMilkInProportionUpToTheCutOff)
{
    // Milk counts up to the cut-off, if there is one: with 960 against a standard of 800 and a
    // cut-off of 880, 80 are paid, 500 x 80 / 800 = 50. A zero standard gives no excess amount,
    // and neither does a trip paid by weight.
    const struct {
        qint64 milk, standard, cut_off;
        bool per_kg, pays_excess;
        const char* as_trip; // amount, excess, calculated excess, excess-load amount, total
    } cases[] = {
        {0, 800, 0, false, true, "500.00 0 0 0.00 500.00"},
        {800, 800, 0, false, true, "500.00 0 0 0.00 500.00"},
        {960, 800, 0, false, true, "500.00 160 160 100.00 600.00"},
        {960, 800, 880, false, true, "500.00 160 80 50.00 550.00"},
        {850, 800, 880, false, true, "500.00 50 50 31.25 531.25"},
        {750, 800, 700, false, true, "500.00 0 -100 0.00 500.00"},
        {960, 0, 0, false, true, "500.00 960 960 0.00 500.00"},
        {1000, 900, 0, false, true, "500.00 100 100 55.56 555.56"},
        {960, 800, 0, false, false, "500.00 0 0 0.00 500.00"},
        {960, 800, 0, true, true, "4800.00 0 0 0.00 4800.00"},
        {960, 0, 0, true, true, "4800.00 0 0 0.00 4800.00"},
        {960, 800, 0, true, false, "4800.00 0 0 0.00 4800.00"},
    };
    for (const auto& row : cases) {
        // The two sevens are stale values that the recalculation has to overwrite.
        const Trip trip{.kms = 100,
                        .rate = Rs("5"),
                        .milk = row.milk,
                        .standard = row.standard,
                        .excess = 7,
                        .cut_off = row.cut_off,
                        .calculated_excess = 7,
                        .per_kg = row.per_kg};
        EXPECT_EQ(Figures(Recalculate_Trip(trip, row.pays_excess)), row.as_trip);
    }
}

TEST(TripPricing, AnOtherTripIsPaidItsWholeExcessByTheKilometre)
{
    const Trip capped =
        Recalculate_Trip({.kms = 100, .rate = Rs("5"), .milk = 960, .standard = 800, .cut_off = 880}, true);
    for (const bool on_new_bill : {true, false}) {
        // The copy drops the cut-off: it pays 160 of excess, 500 x 160 / 800 = 100, where the
        // capped trip paid 50.
        EXPECT_EQ(Figures(Copy_As_Other_Trip(capped, true, on_new_bill)), "500.00 160 0 100.00 600.00");
        EXPECT_EQ(Figures(Copy_As_Other_Trip(capped, false, on_new_bill)), "500.00 0 0 0.00 500.00");
    }
    // By weight this trip costs 700 x 0.5 = 350; its copy is priced by distance, 100 x 0.5 = 50.
    const Trip by_weight =
        Price_Trip({.kms = 100, .rate = Rs("0.5"), .milk = 700, .standard = 800, .per_kg = true});
    EXPECT_EQ(Figures(Copy_As_Other_Trip(by_weight, true, true)), "50.00 0 0 0.00 50.00");
}

TEST(HaltingCharge, CountsHoursAndHalfHoursBeyondTheStandard)
{
    // A remainder over 15 minutes counts as half an hour and one over 45 as a whole hour: 10H 20M
    // less 8 standard hours leaves 2H 20M, charged as 2.5 x 100 = 250. A charge midway between two
    // hundredths goes to the even one, so 6.125 gives 6.12 and 6.175 gives 6.18.
    const struct {
        int minutes;
        qint64 standard_hours;
        const char* rate;
        const char* result; // the stay and its charged part, each in days and in hours; the charge
    } cases[] = {
        {620, 8, "100", "10H 20M|10Hours 20Min.|2H 20M |2Hours 20Min.|250.00"},
        {1590, 12, "50", "1D 2H 30M|26Hours 30Min.|14H 30M |14Hours 30Min.|725.00"},
        {3060, 0, "500", "2D 3H |51Hours |2D 3H |51Hours |25500.00"},
        {90, 0, "25", "1H 30M|1Hours 30Min.|1H 30M |1Hours 30Min.|37.50"},
        {15, 0, "100", "15M|15Min.|15M |15Min.|0.00"},
        {16, 0, "100", "16M|16Min.|16M |16Min.|50.00"},
        {45, 0, "100", "45M|45Min.|45M |45Min.|50.00"},
        {46, 0, "100", "46M|46Min.|46M |46Min.|100.00"},
        {470, 8, "100", "7H 50M|7Hours 50Min.|||0.00"},
        {-90, 0, "100", "||||0.00"},
        {90, 0, "12.50", "1H 30M|1Hours 30Min.|1H 30M |1Hours 30Min.|18.75"},
        {106, 0, "12.50", "1H 46M|1Hours 46Min.|1H 46M |1Hours 46Min.|25.00"},
        {30, 0, "12.25", "30M|30Min.|30M |30Min.|6.12"},
        {30, 0, "12.35", "30M|30Min.|30M |30Min.|6.18"},
    };
    // UTC has no clock changes, so adding the minutes gives exactly that stay.
    const QDateTime in({2024, 4, 30}, {8, 0}, Qt::UTC);
    for (const auto& row : cases) {
        const QDateTime out = in.addSecs(qint64{row.minutes} * 60);
        const Halt halt = Calculate_Halting_Duration({.in_date = in.date(),
                                                      .in_time = in.time(),
                                                      .out_date = out.date(),
                                                      .out_time = out.time(),
                                                      .standard_hours = row.standard_hours,
                                                      .rate = Rs(row.rate)});
        const QStringList texts = {halt.stay.in_days, halt.stay.in_hours, halt.charged.in_days,
                                   halt.charged.in_hours, Format_Amount(halt.amount)};
        EXPECT_EQ(texts.join('|'), row.result);
    }
}

TEST(TollgateGroups, EndWhereAnotherNumberBegins)
{
    // Blank, non-numeric and zero serials, and a repeat of the current one, stay in the group,
    // whose total stands on its last row. In the third case 10 + 20 gives 30, 30 + 40 gives 70 and
    // 50 stands alone; the last serial is 3, the latest number and not the highest.
    const struct {
        QStringList serials; // of tolls of 10, 20, 30 and so on
        const char* totals;
        qint64 last_serial;
    } cases[] = {{{"1", "", "", "2", ""}, "||60||90", 2},
                 {{"1", "1", "2"}, "|30|30", 2},
                 {{"", "x", "4", "0", "3"}, "|30||70|50", 3},
                 {{}, "", 0}};
    for (const auto& row : cases) {
        std::vector<Toll> tolls;
        for (const QString& serial : row.serials)
            tolls.push_back({.serial = serial, .amount = Rs("10") * (std::ssize(tolls) + 1)});
        QStringList totals;
        for (const auto& total : Group_Totals(tolls))
            totals << (total ? Format_Plain(*total) : "");
        EXPECT_EQ(totals.join('|'), row.totals);
        EXPECT_EQ(Get_Last_SlNo(tolls), row.last_serial);
    }
}

TEST(BillTotals, KeepTheOtherTabsAndRoundTheGrandTotalUp)
{
    const BillRows rows{
        .trips = {{.kms = 70, .total = Rs("600"), .tollgate_amount = Rs("50")}, {.total = Rs("400")}}};
    // The rows hold trips alone, so the sums of the other tabs must come from the totals passed
    // in: 1000 + 50 + 120 + 74.5 + 200 = 1444.5, rounded to 1445.
    const BillTotals totals = Calculate_Totals(
        {.tollgate = Rs("120"), .halting = Rs("74.5"), .other = Rs("200")}, BillTab::Trips, rows);
    EXPECT_EQ(totals.trips_with_tolls, Rs("1050"));
    EXPECT_EQ(totals.grand, Rs("1445"));
}

TEST(AttachmentRules, GiveLabelsIconsAndTheDialogFilter)
{
    // A label ends at the first dot of the file name; dots in folder names do not count.
    const std::array<const char*, 3> cases[] = {{"/a.b/report.TXT", "report", "MS_Word.ico"},
                                                {"/x/notes.doc.doc", "notes", "MS_Word.ico"},
                                                {"/x/photo.jpeg", "photo", "Unknown.ico"},
                                                {"/x/y.s", "y", "MS_Excel.ico"},
                                                {"/a.b/README", "README", ""}};
    for (const auto& [path, label, icon] : cases) {
        EXPECT_EQ(Label_For(path), label);
        EXPECT_EQ(Icon_For(path), icon);
    }

    Set_File_Types();
    // File_Types has to be filled by now, as last() needs a list with entries.
    General_Settings = {.FileExtension = File_Types.last()};
    EXPECT_EQ(Get_File_Filter(), File_Types.last() + '|' + File_Types.first(6).join(""));
    General_Settings = {};
    EXPECT_EQ(Get_File_Filter(), File_Types.join(""));
}

} // namespace
} // namespace corvanel
