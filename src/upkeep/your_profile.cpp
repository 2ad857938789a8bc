/*
 * Shows the first FirmDetails row in an edit form and saves it back by replacing the table's whole
 * contents in one transaction. The edit and view modes switch the frame that holds the boxes on
 * and off, and the form refuses to close while its Save button is on show.
 */
#include "upkeep/your_profile.h"

#include "common/keyboard.h"
#include "data/state.h"

namespace corvanel {

frmYourProfile::frmYourProfile()
    : EditForm("frmYourProfile", "Your Profile", "Do you want to Save Firm Details ?")
{
    txtAddress1->setMinimumWidth(440);
    fraFirmDetails->setLayout(Field_Rows({{"Name :", txtName},
                                          {"Address 1 :", txtAddress1},
                                          {"Address 2 :", txtAddress2},
                                          {"Place :", txtPlace},
                                          {"Phone No. :", txtPhoneNo}}));
    setLayout(Stack({fraFirmDetails, Line({Stretch, cmdEditSave, cmdCloseCancel})}));

    Enter_To_Tab({txtAddress1, txtAddress2, txtPlace, txtPhoneNo});
    Select_All_On_Focus({txtPlace, txtPhoneNo});
    for (TextBox* box : {txtPlace, txtPhoneNo}) {
        // Trims when the focus leaves. Is_Valid trims again, so a save doesn't depend on the focus
        // having moved first.
        On_Focus(box, [box](bool got_focus) {
            if (!got_focus)
                box->Trim_Text();
        });
    }
    Show_Stored();
}

bool frmYourProfile::May_Close()
{
    return !Shows_Save() || Refuse("Please Save or Cancel the Changes", cmdEditSave);
}

void frmYourProfile::FillFields()
{
    const std::optional<Row> firm = Stored_Firm();
    // With no stored row, every box is filled with an empty string.
    const auto stored = [&](const char* column) { return firm ? (*firm)[column].Text() : QString(); };
    lblFirmCode->setText(stored("FirmCode"));
    txtName->setText(stored("FirmName"));
    txtAddress1->setText(stored("Address1"));
    txtAddress2->setText(stored("Address2"));
    txtPlace->setText(stored("Place"));
    txtPhoneNo->setText(stored("PhoneNo"));
}

bool frmYourProfile::Is_Valid()
{
    for (TextBox* box : {txtName, txtPlace, txtPhoneNo})
        box->Trim_Text();
    if (txtAddress1->text().isEmpty())
        return Refuse("Address should not be Empty", txtAddress1);
    return !txtPlace->text().isEmpty() || Refuse("Place should not be Empty", txtPlace);
}

void frmYourProfile::SaveFields()
{
    Fields fields{{"FirmCode", 1},
                  {"FirmName", txtName->text()},
                  {"Address1", txtAddress1->text()},
                  {"Address2", txtAddress2->text()},
                  {"Place", txtPlace->text()},
                  {"PhoneNo", txtPhoneNo->text()}};
    // The save deletes the whole row, so the columns without a box are read beforehand and carried
    // over. A column that is not listed in this method loses its value at the next save.
    if (const std::optional<Row> firm = Stored_Firm())
        for (const char* unshown : {"KSTNo", "CSTNo"})
            fields.push_back({unshown, (*firm)[unshown]});

    // One transaction holds both steps, so a failed insert doesn't cost the firm its old row.
    database.Transaction([&] {
        database.Execute("DELETE FROM FirmDetails");
        database.Insert("FirmDetails", fields);
    });
    Firm_Name = txtName->text();
}

void frmYourProfile::Set_Edit_Mode()
{
    // The frame is enabled before the focus is set, because Qt gives no focus to a disabled
    // widget.
    EditForm::Set_Edit_Mode();
    fraFirmDetails->setEnabled(true);
    txtAddress1->setFocus();
}

void frmYourProfile::Set_View_Mode()
{
    EditForm::Set_View_Mode();
    fraFirmDetails->setEnabled(false);
}

std::optional<Row> frmYourProfile::Stored_Firm() const
{
    // If there are several rows, the first by FirmName counts.
    const Rows rows = database.Select("Select * from FirmDetails  Order By FirmName");
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

} // namespace corvanel
