#include "masters/destination_details.h"

namespace corvanel {

frmDestinationDetails::frmDestinationDetails()
    : MasterForm("frmDestinationDetails", "Destination Details", "DestinationDetails",
                 {.save_question = "Save Destination Details?",
                  .delete_questions = {"Delete Destination Details?", "Are you sure?"},
                  .first_message = "First Destination Details",
                  .last_message = "Last Destination Details"})
{
    Open_With(Field_Rows({{"Destination Name:", txtName},
                          {"Customer Name:", txtCustomerName},
                          {"Customer Address:", txtCustomerAddress},
                          {"Place:", txtPlace}}));
}

void frmDestinationDetails::Clear_Details()
{
    txtCustomerName->clear();
    txtCustomerAddress->clear();
    txtPlace->clear();
}

void frmDestinationDetails::Fill_Details(const Row& record)
{
    txtCustomerName->setText(record["CustomerName"].Text());
    txtCustomerAddress->setText(record["CustomerAddress"].Text());
    txtPlace->setText(record["Place"].Text());
}

Fields frmDestinationDetails::Details() const
{
    return {{"CustomerName", txtCustomerName->text()},
            {"CustomerAddress", txtCustomerAddress->text()},
            {"Place", txtPlace->text()}};
}

bool frmDestinationDetails::Is_Valid()
{
    txtCustomerName->Trim_Text();
    txtCustomerAddress->Trim_Text();
    txtPlace->Trim_Text();
    if (!Is_Name_Given("Destination name should not be Empty"))
        return false;
    if (txtCustomerName->text().isEmpty())
        return Refuse("Name should not be Empty", txtCustomerName);
    return Is_Name_Free("Destination name already used.");
}

} // namespace corvanel
