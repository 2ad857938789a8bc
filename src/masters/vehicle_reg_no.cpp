#include "masters/vehicle_reg_no.h"

#include "common/keyboard.h"
#include "platform/formats.h"

namespace corvanel {

frmVehicleRegNo::frmVehicleRegNo()
    : MasterForm("frmVehicleRegNo", "Vehicle Reg. No.", "VehicleRegNo",
                 {.save_question = "Save Vehicle Reg. No. Details?",
                  .delete_questions = {"Delete Vehicle Reg. No. Details?", "Are you sure?"},
                  .first_message = "First Vehicle Reg. No. Details",
                  .last_message = "Last Vehicle Reg. No. Details"})
{
    txtStdKgsPerLoad->setFixedWidth(100);
    txtCut_Off_Excess_Milk->setFixedWidth(100);
    chkIndividual_Kgs->setLayoutDirection(Qt::RightToLeft);
    Enter_To_Tab({chkIndividual_Kgs});
    Open_With(Stack({Field_Rows({{"Name:", txtName},
                                 {"Standard Kgs./Load:", Line({txtStdKgsPerLoad, Stretch})},
                                 {"Cut-Off Excess Milk:", Line({txtCut_Off_Excess_Milk, Stretch})}}),
                     Line({chkIndividual_Kgs, Stretch})}));
}

void frmVehicleRegNo::Clear_Details()
{
    txtStdKgsPerLoad->clear();
    txtCut_Off_Excess_Milk->clear();
    chkIndividual_Kgs->setChecked(false);
}

void frmVehicleRegNo::Fill_Details(const Row& record)
{
    txtStdKgsPerLoad->setText(QString::number(record["StdKgsPerLoad"].Whole()));
    txtCut_Off_Excess_Milk->setText(QString::number(record["Cut_Off_Excess_Milk"].Whole()));
    chkIndividual_Kgs->setChecked(record["IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs"].Flag());
}

Fields frmVehicleRegNo::Details() const
{
    return {{"StdKgsPerLoad", Read_Whole(txtStdKgsPerLoad->text())},
            {"Cut_Off_Excess_Milk", Read_Whole(txtCut_Off_Excess_Milk->text())},
            {"IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs", chkIndividual_Kgs->isChecked()}};
}

bool frmVehicleRegNo::Is_Valid()
{
    txtStdKgsPerLoad->setText(QString::number(Read_Whole(txtStdKgsPerLoad->text())));
    return MasterForm::Is_Valid();
}

} // namespace corvanel
