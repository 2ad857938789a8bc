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

void RouteGrid::Show(const std::vector<Route>& routes)
{
    std::vector<GridRow> rows;
    for (const Route& route : routes) {
        rows.push_back(Route_Row(route.code, route.name, route.kms, route.rate_per_km, false));
        if (!route.return_route.isEmpty())
            rows.push_back(Route_Row(route.code, route.return_route, 0, route.return_amount, true));
    }
    Set_Rows(std::move(rows));
}

} // namespace corvanel
