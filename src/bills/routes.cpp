/*
 * Reads routes and tollgates from the database afresh on each call, keeping nothing between calls.
 * Routes_To and Find_Route share Read_Route, so a listed route and a newly fetched one can be
 * compared field by field.
 */
#include "bills/routes.h"

#include "data/rate_type.h"
#include "platform/text.h"

namespace corvanel {
namespace {

Route Read_Route(const Row& row)
{
    // A name of blanks alone becomes "", so that a plain isEmpty() is enough to tell that there is
    // no return route.
    const QString return_route = row["ReturnRoute"].Text();
    return {.code = row["Code"].Whole(),
            .name = row["Name"].Text(),
            .return_route = Trim(return_route).isEmpty() ? "" : return_route,
            .kms = row["TotalKms"].Whole(),
            .rate_per_km = row["RatePerKM"].Money(),
            .rate_per_kg = row["RatePerKG"].Money(),
            .return_amount = row["ReturnAmount"].Money(),
            .per_kg = Is_Rate_Per_Kg(row["Default_Rate_Type"].Text())};
}

std::vector<Tollgate> Read_Tollgates(const Rows& rows)
{
    std::vector<Tollgate> tollgates;
    for (const Row& row : rows)
        tollgates.push_back({row.At(0).Text(), row.At(1).Money()});
    return tollgates;
}

} // namespace

std::vector<Route> Routes_To(const Database& year, qint64 destination_code, const QString& search)
{
    std::vector<Route> routes;
    for (const Row& row :
         year.Select("SELECT * FROM RouteDetails WHERE DestinationCode = ? AND Name LIKE ? ORDER BY Name",
                     {destination_code, Prefix_Pattern(search)}))
        routes.push_back(Read_Route(row));
    return routes;
}

std::optional<Route> Find_Route(const Database& year, qint64 destination_code, qint64 route_code)
{
    // Both codes must match, so a route that has been moved to another destination counts as not
    // found.
    const Rows rows = year.Select("SELECT * FROM RouteDetails WHERE Code = ? AND DestinationCode = ?",
                                  {route_code, destination_code});
    return rows.empty() ? std::nullopt : std::optional(Read_Route(rows.front()));
}

std::vector<Tollgate> All_Tollgates(const Database& year)
{
    return Read_Tollgates(year.Select("SELECT Name, Amount FROM TollgateNames ORDER BY Name"));
}

std::vector<Tollgate> Tollgates_On(const Database& year, const QString& route_name)
{
    // Looks the route up by name, not by code. If several routes bear that name, the tollgates of
    // all of them are returned together, sorted by SlNo.
    return Read_Tollgates(year.Select("SELECT T.Name AS Tollgate_Name, T.Amount AS Tollgate_Amount"
                                      " FROM RouteDetails_Tollgate D"
                                      " LEFT OUTER JOIN TollgateNames T ON D.TollgateCode = T.Code"
                                      " WHERE D.ParentCode IN (SELECT Code FROM RouteDetails WHERE Name = ?)"
                                      " ORDER BY D.SlNo",
                                      {route_name}));
}

} // namespace corvanel
