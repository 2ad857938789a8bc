/*
 * Shows and edits the rows of UsersProfile in the general database, one user at a time, on top of
 * RecordForm's browsing and saving. The name is stored encoded and the password only as a hash, so
 * a loaded record shows its decoded name and empty password boxes. Saving passes through Is_Valid,
 * which wants the password typed twice, so an edit of the remarks alone also needs a password, and
 * SaveFields then stores its hash.
 */
#include "upkeep/user_profiles.h"

#include "common/keyboard.h"
#include "common/workspace.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/password.h"
#include "platform/text.h"

namespace corvanel {

frmUserProfiles::frmUserProfiles()
    : RecordForm("frmUserProfiles", "User Profiles",
                 Recordset(Open_General_Database(), "UsersProfile", "UserCode"),
                 {.save_question = "Save Changes?",
                  .delete_questions = {"Delete this User ?"},
                  .first_message = "First User",
                  .last_message = "Last User",
                  .close_refusal = {MessageKind::Information, "Please Save or Cancel the changes"}},
                 "fraUsers")
{
    lblCode->setObjectName("lblUserCode");
    cmdPrevious->setObjectName("cmdPrev");
    cmdPrevious->setToolTip("Previous user");
    cmdNext->setToolTip("Next user");
    cmdDelete->setToolTip("Delete this user");
    cmdClose->setToolTip("Close window");
    txtPassword->Mask_With('#');
    txtPWVerify->Mask_With('#');
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fraDetails->setLayout(Field_Rows({{"UserName :", txtUserName},
                                      {"Password :", txtPassword},
                                      {"Retype Password :", txtPWVerify},
                                      {"Remarks :", txtRemarks}}));
    setLayout(
        Stack({fraDetails, Line({cmdPrevious, cmdNext, cmdNewSave, cmdEditCancel, cmdDelete, cmdClose})}));

    Enter_To_Tab({txtUserName, txtPassword, txtPWVerify, txtRemarks});
    Select_All_On_Focus({txtPassword, txtPWVerify, txtRemarks});
    Open();
}

void frmUserProfiles::Activated()
{
    Report_Other_Edited_Form(this);
}

void frmUserProfiles::ClearFields()
{
    for (TextBox* box : {txtUserName, txtPassword, txtPWVerify})
        box->setText(""); // unlike clear(), leaves nothing to undo
    txtRemarks->clear();
}

// Clears first because the password is never loaded: text typed for the user shown before would
// otherwise stay in the two password boxes.
void frmUserProfiles::FillFields(const Row& record)
{
    ClearFields();
    lblCode->Set_Code(record.Required("UserCode").Whole());
    txtUserName->setText(Decode_Text(record["UserName"].Text()));
    txtRemarks->setText(record["Remarks"].Text());
}

bool frmUserProfiles::Is_Valid()
{
    const QString name = txtUserName->Trim_Text();
    const QString password = txtPassword->Trim_Text();
    const QString retyped = txtPWVerify->Trim_Text();
    if (name.isEmpty())
        return Refuse("User Name should not be Empty", txtUserName);
    // Only a new name is checked. An existing user's own row would count as a duplicate, and
    // Begin_Entry locks that name anyway.
    if (Is_New_Record && !Is_New_Name_Valid(name))
        return false;
    if (password.isEmpty())
        return Refuse("Password should not be Empty", txtPassword);
    return retyped == password || Refuse("Retyped password does not match\nTry again", txtPassword);
}

bool frmUserProfiles::Is_New_Name_Valid(const QString& name)
{
    // The name must survive encoding and decoding unchanged, or the list would later show a
    // different name from the one typed.
    if (Decode_Text(Encode_Text(name)) != name)
        return Refuse("User Name has a character that cannot be stored\nUse English letters and digits",
                      txtUserName);
    // Names lie encoded in the table, so each one is decoded and compared here rather than in the
    // query.
    for (const Row& user : Source().Select("SELECT UserName FROM UsersProfile"))
        if (Same_Text(Decode_Text(user["UserName"].Text()), name))
            return Refuse("User Name already Exist", txtUserName);
    return true;
}

void frmUserProfiles::SaveFields()
{
    Store({{"UserCode", lblCode->Code()},
           {"UserName", Encode_Text(txtUserName->text())},
           {"Password", Value::Secret(Hash_Password(txtPassword->text()))},
           {"Remarks", txtRemarks->text()}});
}

// One above the highest code, so gaps stay unused: codes 1, 2 and 5 give 6.
qint64 frmUserProfiles::Get_Next_User_Code() const
{
    return Source().Select_Value("Select Max(UserCode) as iMaxCode from UsersProfile").Whole() + 1;
}

void frmUserProfiles::Begin_Entry()
{
    txtUserName->setEnabled(Is_New_Record);
    (Is_New_Record ? txtUserName : txtPassword)->setFocus();
}

bool frmUserProfiles::May_Delete()
{
    return lblCode->Code() != Current_User_Code || Refuse("This User is Login,\nSo you can't delete");
}

void frmUserProfiles::Set_View_Mode()
{
    RecordForm::Set_View_Mode();
    // Follows the base class's call so that the ban on deleting has the last word on the button.
    // It reads the name box, which must already show the current record.
    if (Is_Admin_Name(txtUserName->text()))
        Enable(cmdDelete, false);
}

} // namespace corvanel
