#pragma once

#include "masters/master_form.h"

#include <QCheckBox>

namespace corvanel {

class frmVehicleRegNo : public MasterForm {
public:
    frmVehicleRegNo();

private:
    void Clear_Details() override;
    void Fill_Details(const Row& record) override;
    Fields Details() const override;
    bool Is_Valid() override;

    TextBox* txtStdKgsPerLoad = Entry_Box("txtStdKgsPerLoad", InputRule::Number(9'999'999));
    TextBox* txtCut_Off_Excess_Milk = Entry_Box("txtCut_Off_Excess_Milk", InputRule::Number(99'999));
    QCheckBox* chkIndividual_Kgs =
        Named<QCheckBox>(this, "chkIsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs",
                         "Calculate On Individual Kgs If Kgs Below Standard Kgs");
};

} // namespace corvanel
