#pragma once

#include "bills/routes.h"
#include "platform/grid/grid.h"

namespace corvanel {

// The routes that can be added to the bill, each followed by its return route if it has one.
class RouteGrid : public Grid {
public:
    RouteGrid();

    void Show(const std::vector<Route>& routes);
    qint64 Route_Code(int row) const { return Text(1, row).toLongLong(); }
    QString Route_Name(int row) const { return Text(2, row); }
    bool Is_Return(int row) const { return Row_At(row).tag.toBool(); }
};

} // namespace corvanel
