/*
 * Splits a bill's tolls into groups by serial number and totals each group.
 */
#include "bills/tollgate_groups.h"

#include "platform/formats.h"

namespace corvanel {

qint64 Get_Last_SlNo(const std::vector<Toll>& tolls)
{
    qint64 last = 0;
    for (const Toll& toll : tolls)
        if (const qint64 serial = Read_Whole(toll.serial); serial > 0)
            last = serial;
    return last;
}

// Serials 1, blank, 2 with amounts 10, 5, 7 give none, 15, 7: a row that continues the group
// clears the total before it and carries the sum on.
std::vector<std::optional<Currency>> Group_Totals(const std::vector<Toll>& tolls)
{
    std::vector<std::optional<Currency>> totals;
    qint64 group = 0;
    Currency running;
    for (const Toll& toll : tolls) {
        const qint64 serial = Read_Whole(toll.serial);
        if (totals.empty() || (serial > 0 && serial != group)) {
            group = serial;
            running = {};
        } else {
            totals.back().reset();
        }
        totals.emplace_back(running += toll.amount);
    }
    return totals;
}

} // namespace corvanel
