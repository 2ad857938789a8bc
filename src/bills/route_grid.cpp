/*
 * Lists routes with one row for the outward trip and, where there is one, a second for the return.
 * Show keeps the routes and builds the index by which Route_Of leads from a row back to its route.
 */
#include "bills/route_grid.h"

#include "platform/formats.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

GridRow Route_Row(qint64 code, const QString& name, qint64 kms, Currency rate, bool is_return)
{
    const QColor text = is_return ? colour::red : colour::black;
    return {{Cell::Static(QString::number(code)), Cell::Static(name).In(text),
             Cell::Static(QString::number(kms)).Right().In(text),
             Cell::Static(Format_Amount(rate)).Right().In(text),
             Cell::Button("Add").In(is_return ? colour::red : colour::blue)},
            is_return};
}

} // namespace

RouteGrid::RouteGrid() : Grid({{"Code"}, {"ROUTE NAME", 260, true}, {"Kms", 56}, {"Rate", 76}, {"ADD", 48}})
{
}

void RouteGrid::Show(std::vector<Route> routes)
{
    shown = std::move(routes);
    route_of_row.clear();
    std::vector<GridRow> rows;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const Route& route = shown[index];
        rows.push_back(Route_Row(route.code, route.name, route.kms, route.rate_per_km, false));
        // One entry for each row, in step with rows. A route with a return followed by one without
        // gives 0, 0, 1.
        route_of_row.push_back(index);
        if (!route.return_route.isEmpty()) {
            rows.push_back(Route_Row(route.code, route.return_route, 0, route.return_amount, true));
            route_of_row.push_back(index);
        }
    }
    Set_Rows(std::move(rows));
}

const Route& RouteGrid::Route_Of(int row) const
{
    // Rows count from 1 and the index from 0. A row outside the list makes at() throw.
    return shown.at(route_of_row.at(row - 1));
}

} // namespace corvanel
