#pragma once

#include "masters/master_form.h"

#include <QCheckBox>

namespace corvanel {

class frmVehicleTypes : public MasterForm {
public:
    frmVehicleTypes();

private:
    void Clear_Details() override;
    void Fill_Details(const Row& record) override;
    Fields Details() const override;

    QCheckBox* chkExcessMilk = Named<QCheckBox>(this, "chkExcessMilk", "Calculate Excess Milk in Bill.");
};

} // namespace corvanel
