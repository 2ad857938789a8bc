#include "masters/vehicle_types.h"

namespace corvanel {

frmVehicleTypes::frmVehicleTypes()
    : MasterForm("frmVehicleTypes", "Vehicle Types", "VehicleTypes",
                 {.save_question = "Save Vehicle Type Details?",
                  .delete_questions = {"Delete Vehicle Type Details?", "Are you sure?"},
                  .first_message = "First Vehicle Type Details",
                  .last_message = "Last Vehicle Type Details"})
{
    Open_With(Field_Rows({{"Name:", txtName}, {"", chkExcessMilk}}));
}

void frmVehicleTypes::Clear_Details()
{
    chkExcessMilk->setChecked(false);
}

void frmVehicleTypes::Fill_Details(const Row& record)
{
    chkExcessMilk->setChecked(record["ExcessMilk"].Flag());
}

Fields frmVehicleTypes::Details() const
{
    return {{"ExcessMilk", chkExcessMilk->isChecked()}};
}

} // namespace corvanel
