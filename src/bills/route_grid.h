#pragma once

#include "bills/routes.h"
#include "platform/grid/grid.h"

namespace corvanel {

// The routes that can be added to the bill, each followed by its return route if it has one.
class RouteGrid : public Grid {
public:
    RouteGrid();

    void Show(std::vector<Route> routes);
    void Clear() { Show({}); }
    const std::vector<Route>& Routes_Shown() const { return shown; }
    // The route as it was when the list was filled.
    const Route& Route_Of(int row) const;
    bool Is_Return(int row) const { return Row_At(row).tag.toBool(); }

private:
    std::vector<Route> shown;
    std::vector<std::size_t> route_of_row;
};

} // namespace corvanel
