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

std::vector<DateRange> Periods(const Database& year, const BillFilter& filter)
{
    const Condition selection = BillFilter{filter.range, filter.destination}.Selection();
    std::vector<DateRange> periods;
    for (const Row& row : year.Select("SELECT DISTINCT PeriodFrom, PeriodTo FROM Bill WHERE " +
                                          selection.sql + " AND Cancelled = 0 ORDER BY PeriodFrom, PeriodTo",
                                      selection.values))
        periods.push_back({row["PeriodFrom"].Date(), row["PeriodTo"].Date()});
    return periods;
}

// By first day, last day and vehicle code. A sum that is not above 0 counts as none.
using Sums = std::map<std::tuple<QDate, QDate, qint64>, Haulage>;

Sums Read_Sums(const Database& year, const std::optional<MasterChoice>& destination)
{
    const Rows rows =
        year.Select(QString("SELECT PeriodFrom, PeriodTo, VehicleRegNoCode, SUM(TotalKms) AS iTotKms,"
                            " SUM(TotalAmount) AS cTotAmount FROM Bill WHERE Cancelled = 0") +
                        (destination ? " AND DestinationCode = ?" : "") +
                        " GROUP BY PeriodFrom, PeriodTo, VehicleRegNoCode",
                    destination ? Values{destination->code} : Values{});
    Sums sums;
    for (const Row& row : rows) {
        sums[{row["PeriodFrom"].Date(), row["PeriodTo"].Date(), row["VehicleRegNoCode"].Whole()}] = {
            std::max<qint64>(row["iTotKms"].Whole(), 0),
            std::max(row["cTotAmount"].Money(), Currency()).Rounded(2, Rounding::HalfAwayFromZero)};
    }
    return sums;
}

bool In_Same_Month(QDate one, QDate other)
{
    return one.year() == other.year() && one.month() == other.month();
}

ByVehicle Calculate_Sub_Totals(const std::vector<SummaryPeriod>& periods)
{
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

    Sums sums = Read_Sums(year, filter.destination);
    auto& months = summary.months;
    for (const DateRange& days : Periods(year, filter)) {
        if (months.empty() || !In_Same_Month(months.back().periods.back().days.from, days.from))
            months.emplace_back();
        SummaryPeriod period{days};
        for (const Row& vehicle : vehicles)
            period.sums.push_back(sums[{days.from, days.to, vehicle["Code"].Whole()}]);
        months.back().periods.push_back(std::move(period));
    }
    for (SummaryMonth& month : months)
        month.sub_totals = Calculate_Sub_Totals(month.periods);
    return summary;
}

} // namespace corvanel
