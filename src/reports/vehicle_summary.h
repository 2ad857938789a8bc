#pragma once

#include "reports/bill_filter.h"

// The kilometres and trip amounts of each vehicle, by bill period and by month.
namespace corvanel {

struct Haulage {
    qint64 kms = 0;
    Currency amount;
};
using ByVehicle = std::vector<Haulage>; // in the order of the summary's vehicles

struct SummaryPeriod {
    DateRange days;
    ByVehicle sums; // of the bills that have exactly this period
};

// The periods that begin in one month of one year.
struct SummaryMonth {
    std::vector<SummaryPeriod> periods;
    ByVehicle sub_totals;
};

struct VehicleSummary {
    QStringList vehicles;
    std::vector<SummaryMonth> months;
};

// The range and the destination decide which periods are listed, whichever vehicle their bills belong to. The
// sums then take every bill of such a period to that destination, whatever its number.
VehicleSummary Summarise_By_Vehicle(const Database& year, const BillFilter& filter);

} // namespace corvanel
