#pragma once

#include "masters/route_tables.h"
#include "platform/grid/grid.h"

namespace corvanel {

// The tollgates of one route, in the order in which a vehicle passes them. Each row carries its tollgate's
// code, 0 for a blank row and for "[None]".
class RouteTollgateGrid : public Grid {
public:
    explicit RouteTollgateGrid(Database database);

    void Add(const RouteTollgate& tollgate);
    std::vector<RouteTollgate> Tollgates() const;
    void Add_Blank_Row();
    // A pick in the last row adds a blank row; a name taken away leaves a row without a tollgate.
    void Show_Entry(int row);
    // Swaps the active row with the one above (-1) or below (1).
    void Move_Active_Row(int by);

    // The first row whose tollgate is no longer stored as it was listed; 0 when all are.
    int First_Stale_Row() const;
    // Lists the tollgates as they are now, and empties the rows of those that are gone.
    void Refresh_List();

private:
    void Read_Tollgates();
    const Row* Listed(const QString& name) const;
    GridRow Tollgate_Row(const RouteTollgate& tollgate) const;
    GridRow Listed_Row(const QString& name) const;
    static qint64 Code_At(const GridRow& row) { return row.tag.toLongLong(); }

    Database database;
    Rows tollgates;
    QStringList names;
};

} // namespace corvanel
