/*
 * Adds up kilometres and amounts by vehicle for each listed bill period, with sub-totals by month.
 * One grouped query yields both the sums and the periods to list; the periods are then split into
 * months, and each gets one sum per vehicle in the order of the vehicle names. That shared order
 * is what ties a position in a ByVehicle to a name.
 */
#include "reports/vehicle_summary.h"

#include <map>

namespace corvanel {
namespace {

Rows Vehicles(const Database& year, const std::optional<MasterChoice>& vehicle)
{
    if (vehicle)
        return year.Select("SELECT Code, Name FROM VehicleRegNo WHERE Code = ? ORDER BY Name",
                           {vehicle->code});
    return year.Select("SELECT Code, Name FROM VehicleRegNo ORDER BY Name");
}

// By first day, last day and vehicle code. A sum that is not above 0 counts as none.
using Sums = std::map<std::tuple<QDate, QDate, qint64>, Haulage>;

struct Groups {
    Sums sums;
    std::vector<DateRange> periods; // in order
};

// One pass over the bills: the range only marks which periods are listed.
Groups Read_Groups(const Database& year, const BillFilter& filter)
{
    // Built from the range alone, without destination or vehicle: it goes into the CASE, where it
    // marks periods, and not into WHERE, where it would drop bills from the sums.
    const Condition listed = BillFilter{filter.range}.Selection();
    // In the order of the `?` marks: the range's stand in the SELECT list, before the
    // destination's in WHERE.
    Values values = listed.values;
    if (filter.destination)
        values.emplace_back(filter.destination->code);
    Groups groups;
    year.Select(
        QString("SELECT PeriodFrom, PeriodTo, VehicleRegNoCode, SUM(TotalKms) AS iTotKms,"
                " SUM(TotalAmount) AS cTotAmount, MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS Listed"
                " FROM Bill WHERE Cancelled = 0")
                .arg(listed.sql) +
            (filter.destination ? " AND DestinationCode = ?" : "") +
            // Ordered as grouped, so that the engine reads Bill_For_Vehicle_Summary alone and sorts nothing.
            " GROUP BY PeriodFrom, PeriodTo, VehicleRegNoCode ORDER BY PeriodFrom, PeriodTo, VehicleRegNoCode",
        values, [&](const Row& row) {
            const DateRange days{row["PeriodFrom"].Date(), row["PeriodTo"].Date()};
            groups.sums[{days.from, days.to, row["VehicleRegNoCode"].Whole()}] = {
                std::max<qint64>(row["iTotKms"].Whole(), 0),
                std::max(row["cTotAmount"].Money(), Currency()).Rounded(2, Rounding::HalfAwayFromZero)};
            auto& periods = groups.periods;
            // Rows of one period arrive together, one per vehicle, so comparing with the last
            // entry is enough to list it once. One marked group suffices: for numbers 10 to 20, a
            // bill 15 of one vehicle lists the period for all.
            if (row["Listed"].Flag() &&
                (periods.empty() || periods.back().from != days.from || periods.back().to != days.to))
                periods.push_back(days);
        });
    return groups;
}

bool In_Same_Month(QDate one, QDate other)
{
    return one.year() == other.year() && one.month() == other.month();
}

ByVehicle Calculate_Sub_Totals(const std::vector<SummaryPeriod>& periods)
{
    // Needs at least one period; Summarise_By_Vehicle adds a month only together with its first.
    ByVehicle totals(periods.front().sums.size());
    for (const SummaryPeriod& period : periods) {
        for (auto total = totals.begin(); const Haulage& sum : period.sums) {
            total->kms += sum.kms;
            total->amount += sum.amount;
            ++total;
        }
    }
    return totals;
}

} // namespace

VehicleSummary Summarise_By_Vehicle(const Database& year, const BillFilter& filter)
{
    VehicleSummary summary;
    const Rows vehicles = Vehicles(year, filter.vehicle);
    for (const Row& vehicle : vehicles)
        summary.vehicles << vehicle["Name"].Text();

    auto [sums, periods] = Read_Groups(year, filter);
    auto& months = summary.months;
    for (const DateRange& days : periods) {
        // The first day alone decides: a period from 28 April to 4 May belongs to April.
        if (months.empty() || !In_Same_Month(months.back().periods.back().days.from, days.from))
            months.emplace_back();
        SummaryPeriod period{days};
        // A vehicle without bills in the period has no entry, and `[]` then supplies a zero
        // Haulage, which keeps the positions aligned.
        for (const Row& vehicle : vehicles)
            period.sums.push_back(sums[{days.from, days.to, vehicle["Code"].Whole()}]);
        months.back().periods.push_back(std::move(period));
    }
    for (SummaryMonth& month : months)
        month.sub_totals = Calculate_Sub_Totals(month.periods);
    return summary;
}

} // namespace corvanel
