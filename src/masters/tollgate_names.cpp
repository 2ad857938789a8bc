#include "masters/tollgate_names.h"

#include "platform/formats.h"

namespace corvanel {

frmTollgateNames::frmTollgateNames()
    : MasterForm("frmTollgateNames", "Tollgate Names", "TollgateNames",
                 {.save_question = "Save Tollgate Details?",
                  .delete_questions = {"Delete Tollgate Details?", "Are you sure?"},
                  .first_message = "First Tollgate Details",
                  .last_message = "Last Tollgate Details"})
{
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setFixedWidth(100);
    Open_With(Field_Rows({{"Name:", txtName}, {"Amount:", Line({txtAmount, "Rs.", Stretch})}}));
}

void frmTollgateNames::Clear_Details()
{
    txtAmount->clear();
}

void frmTollgateNames::Fill_Details(const Row& record)
{
    txtAmount->setText(Format_Plain(record["Amount"].Money()));
}

Fields frmTollgateNames::Details() const
{
    return {{"Amount", Read_Amount(txtAmount->text())}};
}

} // namespace corvanel
