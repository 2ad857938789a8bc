#pragma once

#include "bills/bill_grid.h"

namespace corvanel {

class HaltingGrid : public BillGrid {
public:
    explicit HaltingGrid(const BillContext* context);

    std::vector<Halt> Halts() const;
    void Show(const std::vector<Halt>& halts);
    // A halt that begins and ends now on the period's first day, for the user to complete.
    void Add(const QString& route, QDate date, Currency rate);

private:
    void On_Change(int column, int row) override;
    Halt Halt_At(int row) const;

    const BillContext* context;
};

} // namespace corvanel
