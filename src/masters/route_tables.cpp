#include "masters/route_tables.h"

#include "data/rate_type.h"

namespace corvanel {
namespace {

void Delete_Tollgates(const Database& year, qint64 route_code)
{
    year.Execute("DELETE FROM RouteDetails_Tollgate WHERE ParentCode = ?", {route_code});
}

} // namespace

RouteRecord Load_Route(const Row& record)
{
    return {.code = record.Required("Code").Whole(),
            .name = record["Name"].Text(),
            .return_route = record["ReturnRoute"].Text(),
            .total_kms = record["TotalKms"].Whole(),
            .rate_per_km = record["RatePerKM"].Money(),
            .rate_per_kg = record["RatePerKG"].Money(),
            .return_amount = record["ReturnAmount"].Money(),
            .destination_code = record["DestinationCode"].Whole(),
            .per_kg = Is_Rate_Per_Kg(record["Default_Rate_Type"].Text())};
}

void Load_Tollgates(const Database& year, qint64 route_code, const std::function<void(RouteTollgate)>& take)
{
    year.Select("SELECT T.Code AS Code, T.Name AS Name, T.Amount AS Amount FROM RouteDetails_Tollgate D"
                " LEFT OUTER JOIN TollgateNames T ON D.TollgateCode = T.Code"
                " WHERE D.ParentCode = ? ORDER BY D.SlNo",
                {route_code}, [&](const Row& stored) {
                    take({stored["Code"].Whole(), stored["Name"].Text(), stored["Amount"].Money()});
                });
}

Fields Route_Details(const RouteRecord& route)
{
    return {{"ReturnRoute", route.return_route},
            {"TotalKms", route.total_kms},
            {"RatePerKM", route.rate_per_km},
            {"RatePerKG", route.rate_per_kg},
            {"ReturnAmount", route.return_amount},
            {"DestinationCode", route.destination_code},
            {"Default_Rate_Type", Stored_Rate_Type(route.per_kg)}};
}

void Save_Route(const Database& year, const RouteRecord& route, const std::function<void()>& store_row)
{
    year.Transaction([&] {
        store_row();
        Delete_Tollgates(year, route.code);
        int place = 0;
        for (const RouteTollgate& tollgate : route.tollgates)
            if (tollgate.code > 0)
                year.Insert("RouteDetails_Tollgate",
                            {{"ParentCode", route.code}, {"SlNo", ++place}, {"TollgateCode", tollgate.code}});
    });
}

void Delete_Route(const Database& year, qint64 route_code, const std::function<void()>& delete_row)
{
    year.Transaction([&] {
        delete_row();
        Delete_Tollgates(year, route_code);
    });
}

} // namespace corvanel
