/*
 * Declares the grid in which a bill's tolls are entered, grouped by serial number and totalled
 * group by group.
 */
#pragma once

#include "bills/bill_grid.h"
#include "bills/routes.h"

namespace corvanel {

class TollgateGrid : public BillGrid {
public:
    TollgateGrid(std::vector<Tollgate> tollgates, const BillContext* context);

    std::vector<Toll> Tolls() const;
    void Show(const std::vector<Toll>& tolls);
    void Add(const Toll& toll);
    // As the first row of a new group.
    void Add_Numbered(Toll toll);

    void Calculate_Tollgate_Totals();

private:
    void On_Button(int column, int row) override;
    void On_Change(int column, int row) override;
    void On_Pick(int row) override;
    GridRow Toll_Row(const Toll& toll) const;

    std::vector<Tollgate> tollgates;
    // Kept index for index with `tollgates`.
    QStringList Tollgate_Names_List;
    // Not owned; read when rows are added, so it must outlive the grid.
    const BillContext* context;
};

} // namespace corvanel
