/*
 * Lets the clerk enter, change and delete alerts, with a list of them below the fields. Selecting
 * a row looks its record up by code and fills the fields from it. A save, cancel or deletion reads
 * the list again and leaves no record shown. Particulars are turned to upper case during typing
 * and once more before a save.
 */
#include "upkeep/alert_settings.h"

#include "common/keyboard.h"
#include "data/procedures.h"
#include "data/working_year.h"
#include "platform/clock.h"
#include "platform/formats.h"

namespace corvanel {

frmAlertSettings::frmAlertSettings()
    : RecordForm("frmAlertSettings", "Set Alert", Recordset(Open_Database(), "AlertSettings", "AlertDate"),
                 {.save_question = "Save Alert Settings?",
                  .delete_questions = {"Delete Alert ?"},
                  .close_refusal = {MessageKind::Critical, "Please Save or Cancel the changes"}},
                 "fraAlert")
{
    fraDetails->setLayout(
        Field_Rows({{"Particulars :", txtParticulars}, {"Date :", Line({dtpAlertDate, Stretch})}}));
    setLayout(Stack({fraDetails, Line({cmdNewSave, cmdEditCancel, cmdDelete, cmdClose}), lvwAlert}));

    Select_All_On_Focus({txtParticulars});
    On(txtParticulars, &TextBox::textEdited, [this] { Turn_To_Upper_Case(); });
    On(lvwAlert, &ListView::Row_Selected, [this](int row) { Show_Alert(row); });
    Open();
    Fill_Alert_List();
}

void frmAlertSettings::ClearFields()
{
    txtParticulars->clear();
    dtpAlertDate->setDate(Today());
}

void frmAlertSettings::FillFields(const Row& record)
{
    lblCode->Set_Code(record.Required("Code").Whole());
    txtParticulars->setText(record["Particulars"].Text());
    dtpAlertDate->setDate(record["AlertDate"].Date());
}

bool frmAlertSettings::Is_Valid()
{
    // Text set by the program emits no textEdited, so particulars loaded from a record may not be
    // in upper case yet.
    Turn_To_Upper_Case();
    if (txtParticulars->Trim_Text().isEmpty())
        return Refuse("Particulars should not be empty", txtParticulars);
    return Is_Date_In_Financial_Year(dtpAlertDate->date());
}

void frmAlertSettings::SaveFields()
{
    Store({{"Code", lblCode->Code()},
           {"Particulars", txtParticulars->text()},
           {"AlertDate", dtpAlertDate->date()}});
}

void frmAlertSettings::Set_Edit_Mode()
{
    RecordForm::Set_Edit_Mode();
    // Selecting another row would load its record over the fields being edited.
    lvwAlert->setEnabled(false);
}

void frmAlertSettings::Set_View_Mode()
{
    RecordForm::Set_View_Mode();
    lvwAlert->setEnabled(true);
}

void frmAlertSettings::Fill_Alert_List()
{
    Show_No_Record();
    std::vector<ListItem> items;
    for (const Row& alert : Source().Select("Select * from AlertSettings Order By AlertDate"))
        items.push_back(
            {{alert["Code"].Text(), QString::number(items.size() + 1), alert["Particulars"].Text(),
              Format_Date(alert["AlertDate"].Date(), Short_Date_Format())}});
    lvwAlert->Set_Items(std::move(items));
}

void frmAlertSettings::Show_Alert(int row)
{
    // Column 0 holds the record's code, which stays the same when the order changes; the number in
    // column 1 does not. If no record has the code, the fields stay as they are.
    if (records.Find_First("Code", Read_Whole(lvwAlert->Text(row, 0))))
        Show_Record();
}

void frmAlertSettings::Turn_To_Upper_Case()
{
    // Letter by letter, so that the text keeps its length.
    QString upper = txtParticulars->text();
    // QString::toUpper can lengthen a text, as "ß" becomes "SS", which would shift the caret and
    // might pass the length limit.
    for (QChar& letter : upper)
        letter = letter.toUpper();
    if (upper == txtParticulars->text())
        return;
    // setText moves the caret to the end. Typing x between A and C gives "AxC" with the caret at
    // 2, and it must be at 2 again in "AXC".
    const int caret = txtParticulars->cursorPosition();
    txtParticulars->setText(upper);
    txtParticulars->setCursorPosition(caret);
}

} // namespace corvanel
