#pragma once

#include "bills/bill_grid.h"

namespace corvanel {

// The trips, or the other trips, which have the same columns but no ticks, tolls or cut-off of their own.
class TripGrid : public BillGrid {
public:
    TripGrid(BillTab tab, BillContext* context);

    std::vector<Trip> Trips() const;
    std::vector<Trip> Ticked_Trips() const;
    void Show(const std::vector<Trip>& trips);
    // The trip must be priced.
    void Add(const Trip& trip);

    // The day after the last trip; the period's first day when there is none.
    QDate Get_Next_Trip_Date() const;
    void Blank_Zero_Standards();

private:
    void On_Change(int column, int row) override;
    Trip Trip_At(int row) const;
    GridRow Trip_Row(const Trip& trip) const;
    GridRow Return_Row(const Trip& trip) const;

    bool other_trips;
    BillContext* context;
};

} // namespace corvanel
