#include "bills/bill_totals.h"

namespace corvanel {
namespace {

template <class Row, class Figure>
Figure Sum(const std::vector<Row>& rows, Figure Row::*figure)
{
    Figure sum{};
    for (const Row& row : rows)
        sum += row.*figure;
    return sum;
}

} // namespace

BillTotals Calculate_Totals(BillTotals totals, BillTab tab, const BillRows& rows)
{
    switch (tab) {
    case BillTab::Trips:
        totals.kms = Sum(rows.trips, &Trip::kms);
        totals.trips = Sum(rows.trips, &Trip::total);
        totals.trip_tolls = Sum(rows.trips, &Trip::tollgate_amount);
        totals.trips_with_tolls = totals.trips + totals.trip_tolls;
        break;
    case BillTab::Tolls:
        totals.tollgate = Sum(rows.tolls, &Toll::amount);
        break;
    case BillTab::Halts:
        totals.halting = Sum(rows.halts, &Halt::amount);
        break;
    case BillTab::OtherTrips:
        totals.other = Sum(rows.other_trips, &Trip::total);
        break;
    case BillTab::Attachments:
        break;
    }
    totals.grand = (totals.trips_with_tolls + totals.tollgate + totals.halting + totals.other)
                       .Rounded(0, Rounding::HalfAwayFromZero);
    return totals;
}

} // namespace corvanel
