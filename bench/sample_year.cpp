/*
 * Fills a working year with made-up but consistent data, so that the timings have something of
 * real size to run on. The master rows go in first, then the bills, then receipts made from the
 * saved bills, and last the payments that settle groups of those receipts. No random numbers are
 * used: vehicle, route, date and load are worked out from the bill code and trip number, so equal
 * counts give equal data. The masters and the bills repeat some formulas, which must be changed
 * together.
 */
#include "bench/sample_year.h"

#include "bills/bill_tables.h"
#include "bills/bill_totals.h"
#include "bills/halting_charge.h"
#include "bills/trip_pricing.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "payments/settlements.h"
#include "platform/formats.h"

#include <array>

namespace corvanel {
namespace {

constexpr int vehicles = 60;
constexpr int destinations = 20;
// Sample_Bill picks route codes up to 19 + 20 * 23 = 479, so this count must not fall below that,
// or bills would name routes that have no master row.
constexpr int routes = 500;
constexpr int tollgates = 12;
constexpr int periods = 24;
constexpr int trips_per_bill = 30;
constexpr int receipts_per_payment = 4;
constexpr int standard_load = 8000;

const std::array<QString, 10> towns = {"Anekal", "Bidadi",  "Channapatna", "Hoskote", "Kanakapura",
                                       "Kolar",  "Kunigal", "Maddur",      "Malur",   "Tumakuru"};

// The remainder wraps any code from 0 upwards onto the ten names: 10 gives "Anekal" again and 307
// gives "Hoskote" no more than 303 does, since only the last digit counts.
QString Town(qint64 number)
{
    return towns[number % std::ssize(towns)];
}

// Both the route master and the trips take their names from here, so a trip's route matches its
// master row by text. The town changes every 20 codes: 47 / 20 is 2, which gives "Channapatna
// Route 47".
QString Route_Name(qint64 code)
{
    return QString("%1 Route %2").arg(Town(code / destinations)).arg(code);
}

void Add_Masters(const Database& year)
{
    year.Insert("FirmDetails", {{"FirmCode", 1},
                                {"FirmName", "Kaveri Milk Carriers"},
                                {"Address1", "14 Dairy Circle"},
                                {"Address2", "Hosur Road"},
                                {"Place", "Bengaluru"},
                                {"PhoneNo", "080 5550 1234"}});
    year.Insert("VehicleTypes", {{"Code", 1}, {"Name", "Insulated Tanker"}, {"ExcessMilk", true}});
    for (int code = 1; code <= vehicles; ++code)
        year.Insert("VehicleRegNo", {{"Code", code},
                                     {"Name", QString("KA-05-MT-%1").arg(4100 + code)},
                                     {"StdKgsPerLoad", standard_load}});
    for (int code = 1; code <= destinations; ++code)
        year.Insert("DestinationDetails", {{"Code", code},
                                           {"Name", QString("%1 Dairy %2").arg(Town(code)).arg(code)},
                                           {"CustomerName", Town(code) + " Milk Producers Union"},
                                           {"CustomerAddress", "Plot 7, Industrial Area"},
                                           {"Place", Town(code)}});
    for (int code = 1; code <= tollgates; ++code)
        year.Insert("TollgateNames", {{"Code", code},
                                      {"Name", QString("%1 Plaza %2").arg(Town(code)).arg(code)},
                                      {"Amount", Currency::Units(45)}});
    for (int code = 1; code <= routes; ++code) {
        // The kilometres, the rate and the destination follow the formulas in Sample_Bill. Code
        // 307 gets 60 + 37 = 97 km and destination 307 % 20 + 1 = 8.
        year.Insert("RouteDetails", {{"Code", code},
                                     {"Name", Route_Name(code)},
                                     {"TotalKms", 60 + code % 90},
                                     {"RatePerKM", Read_Amount("24.50")},
                                     {"DestinationCode", code % destinations + 1}});
        year.Insert("RouteDetails_Tollgate",
                    {{"ParentCode", code}, {"SlNo", 1}, {"TollgateCode", code % tollgates + 1}});
    }
}

Bill Sample_Bill(int code, int period)
{
    // Two periods share a month, counted from Opening_Date. The even one covers the month's first
    // 15 days and the odd one the rest, so period 3 is the second half of the second month,
    // whatever that month's length.
    const QDate month = Read_Date(Opening_Date).addMonths(period / 2);
    const QDate from = period % 2 == 0 ? month : month.addDays(15);
    const QDate to = period % 2 == 0 ? month.addDays(14) : month.addMonths(1).addDays(-1);
    Bill bill{.code = code, .header = {code, from, to, code % vehicles + 1, code % destinations + 1, 1}};

    for (int number = 0; number < trips_per_bill; ++number) {
        // Adding multiples of 20 keeps the remainder of the bill code, so every route on a bill
        // leads to the destination in its header. Bill 7, trip 2 gives 7 + 20 * (1 + 14) = 307,
        // whose destination is 8, as is the bill's. As 7 and 23 share no factor, the first 23
        // trips take different routes and the last seven repeat the earliest ones.
        const int route = code % destinations + destinations * (1 + number * 7 % 23);
        // Dates spread evenly and never pass the period's end: over 14 days, trip 29 falls on day
        // 29 * 14 / 30 = 13 after the start. The challan numbers do not repeat between bills, as
        // each code has its own block of 30. Loads run from 7600 to 8699, so they fall on both
        // sides of the standard 8000.
        const Trip trip = Recalculate_Trip({.route = Route_Name(route),
                                            .date = from.addDays(number * from.daysTo(to) / trips_per_bill),
                                            .dc_no = QString("DC-%1").arg(code * trips_per_bill + number),
                                            .kms = 60 + route % 90,
                                            .rate = Read_Amount("24.50"),
                                            .milk = 7600 + (code + number * 173) % 1100,
                                            .standard = standard_load},
                                           true);
        bill.rows.trips.push_back(trip);
        const Currency toll = Currency::Units(45);
        // Trips 0, 6, 12, 18 and 24 get a toll, numbered 1 to 5; trips 0 and 15 get a halt.
        if (number % 6 == 0)
            bill.rows.tolls.push_back({QString::number(number / 6 + 1), trip.route, trip.date, trip.dc_no,
                                       Town(route) + " Plaza", toll, toll});
        if (number % 15 == 0)
            bill.rows.halts.push_back(Calculate_Halting_Duration({trip.route,
                                                                  trip.date,
                                                                  trip.date,
                                                                  {8, 0},
                                                                  trip.date,
                                                                  {18, 20},
                                                                  8,
                                                                  {},
                                                                  {},
                                                                  0,
                                                                  Currency::Units(100)}));
    }
    // Each pass takes the totals of the pass before and works in one more tab, so the result must
    // be handed on from tab to tab.
    for (const BillTab tab : {BillTab::Trips, BillTab::Tolls, BillTab::Halts})
        bill.totals = Calculate_Totals(bill.totals, tab, bill.rows);
    return bill;
}

// Reads the Bill table, so the bills must already be saved through the same database. Receipts
// take the code of their bill and leave out codes ending in 0; payments also leave out those
// ending in 9.
void Add_Receipts_And_Payments(const Database& year)
{
    year.Execute(
        "INSERT INTO Receipt (Code, ReceiptNo, BillCode, BillNo, BillAmount, TDS, TotalAmount, TotalKms,"
        " PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode)"
        " SELECT Code, Code, Code, BillNo, GrandTotal, GrandTotal / 100, GrandTotal - GrandTotal / 100,"
        " TotalKms, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode FROM Bill WHERE Code % 10 <> 0");
    Settlements settled;
    Currency amount;
    for (const Settlement& receipt : Pending_Receipts(year)) {
        if (receipt.bill_code % 10 == 9)
            continue;
        settled.push_back(receipt);
        amount += receipt.passed;
        // A payment is written only once four receipts are gathered. Up to three left over at the
        // end stay unpaid.
        if (std::ssize(settled) < receipts_per_payment)
            continue;
        const qint64 code = Get_Next_Code("Code", "PayMode");
        // The payment is dated by the last receipt of its group. Both exchanges hand over the
        // gathered value and empty it, so the next group starts from nothing.
        year.Insert("PayMode", {{"Code", code},
                                {"PayModeDate", receipt.period_to},
                                {"Amount", std::exchange(amount, {})},
                                {"PAYMODE", "Cash"},
                                {"ChequeDate", receipt.period_to}});
        Write_Settlements(year, code, std::exchange(settled, {}));
    }
}

} // namespace

void Fill_Sample_Year(int bill_count)
{
    // Made while the working year is still empty, and listed only when the year-end is timed.
    const qint64 next = Read_Whole(Current_Opening_Year) + 1;
    Create_New_Database({"B", next, next + 1}, [] {});

    const Database year = Open_Database();
    year.Transaction([&] {
        Add_Masters(year);
        // Bills are spread evenly over periods 0 to 23. With 240 bills, codes 1 to 10 fall in
        // period 0 and code 240 in 239 * 24 / 240 = 23. A count of 0 skips the loop, and with it
        // the division.
        for (int code = 1; code <= bill_count; ++code)
            Save_Bill(year, Sample_Bill(code, (code - 1) * periods / bill_count),
                      [&](const Fields& fields) { year.Insert("Bill", fields); });
        Add_Receipts_And_Payments(year);
    });
}

} // namespace corvanel
