#pragma once

#include "platform/database.h"
#include "platform/grid/grid.h"

namespace corvanel {

// The tollgates of one route, in the order in which a vehicle passes them.
class RouteTollgateGrid : public Grid {
public:
    explicit RouteTollgateGrid(Database database);

    void FillFields_Details(qint64 route_code);
    void Add_Blank_Row();
    void Show_Pick(int row);
    // Swaps the active row with the one above (-1) or below (1).
    void Move_Active_Row(int by);

    // The first row whose tollgate is no longer stored as it was listed; 0 when all are.
    int First_Stale_Row() const;
    // Lists the tollgates as they are now, and empties the rows of those that are gone.
    void Refresh_List();

    void Write(qint64 route_code) const;
    void Delete_Stored(qint64 route_code) const;

private:
    void Read_Tollgates();
    const Row* Listed(const QString& name) const;
    GridRow Tollgate_Row(const QString& name, Currency amount) const;

    Database database;
    Rows tollgates;
    QStringList names;
};

} // namespace corvanel
