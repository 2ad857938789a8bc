#pragma once

#include "bills/bill.h"
#include "platform/database.h"

#include <optional>

// What a bill takes from the routes and their tollgates, as they are stored at that moment.
namespace corvanel {

struct Route {
    qint64 code = 0;
    QString name;
    QString return_route; // "" when it has none
    qint64 kms = 0;
    Currency rate_per_km;
    Currency rate_per_kg;
    Currency return_amount;
    bool per_kg = false;

    bool operator==(const Route&) const = default;
};

// Those of a destination whose names begin with `search`, in name order.
std::vector<Route> Routes_To(const Database& year, qint64 destination_code, const QString& search);
std::optional<Route> Find_Route(const Database& year, qint64 destination_code, qint64 route_code);

struct Tollgate {
    QString name;
    Currency amount;
};

std::vector<Tollgate> All_Tollgates(const Database& year);
// In the order in which a vehicle passes them.
std::vector<Tollgate> Tollgates_On(const Database& year, const QString& route_name);

} // namespace corvanel
