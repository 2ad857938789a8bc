#pragma once

#include "platform/currency.h"
#include "platform/database.h"

#include <functional>

namespace corvanel {

// One of a route's tollgates. A stored row whose tollgate is gone reads as code 0, no name and no amount.
struct RouteTollgate {
    qint64 code = 0;
    QString name;
    Currency amount;
};

// A route as RouteDetails stores it, with its tollgates in the order in which a vehicle passes them.
struct RouteRecord {
    qint64 code = 0;
    QString name;
    QString return_route;
    qint64 total_kms = 0;
    Currency rate_per_km;
    Currency rate_per_kg;
    Currency return_amount;
    qint64 destination_code = 0;
    bool per_kg = false;
    std::vector<RouteTollgate> tollgates;
};

// The route's row; its tollgates are read apart, by `Load_Tollgates`.
RouteRecord Load_Route(const Row& record);
// Hands each of the route's tollgates to `take` as it is read, in order.
void Load_Tollgates(const Database& year, qint64 route_code, const std::function<void(RouteTollgate)>& take);
// The columns of the route's row beside Code and Name, in the order in which they are written.
Fields Route_Details(const RouteRecord& route);
// Runs `store_row`, which writes the route's row, and rewrites the route's tollgates, as one change.
// Tollgates of code 0 are passed over, and the others numbered without gaps.
void Save_Route(const Database& year, const RouteRecord& route, const std::function<void()>& store_row);
// Runs `delete_row`, which deletes the route's row, and deletes the route's tollgates, as one change.
void Delete_Route(const Database& year, qint64 route_code, const std::function<void()>& delete_row);

} // namespace corvanel
