#include "masters/master_form.h"

#include "common/keyboard.h"
#include "data/in_use.h"
#include "data/procedures.h"

namespace corvanel {

MasterForm::MasterForm(const QString& name, const QString& caption, const QString& table, RecordTexts texts)
    : RecordForm(name, caption, Recordset(Open_Database(), table, "Name"), std::move(texts))
{
    txtName->setMinimumWidth(300);
    records.Move_Last();
}

bool MasterForm::Is_Valid()
{
    return Is_Name_Given() && Is_Name_Free();
}

void MasterForm::SaveFields()
{
    Fields fields = Details();
    fields.insert(fields.begin(), {{"Code", lblCode->Code()}, {"Name", txtName->text()}});
    Store(fields);
}

void MasterForm::Begin_Entry()
{
    txtName->setFocus();
}

bool MasterForm::Is_Name_Given(const QString& message)
{
    return !txtName->Trim_Text().isEmpty() || Refuse(message, txtName);
}

bool MasterForm::Is_Name_Free(const QString& message)
{
    const Rows namesakes =
        Source().Select("SELECT Name FROM " + records.Table() + " WHERE Name = ? AND Code <> ?",
                        {txtName->text(), lblCode->Code()});
    return namesakes.empty() || Refuse(message, txtName);
}

void MasterForm::Open_With(QLayout* fields)
{
    fraDetails->setLayout(fields);
    setLayout(Stack({fraDetails, Navigation_Bar(), Command_Bar()}));
    Open();
}

TextBox* MasterForm::Entry_Box(const QString& name, const InputRule& rule)
{
    auto* box = Named<TextBox>(this, name, rule);
    Select_All_On_Focus({box});
    Enter_To_Tab({box});
    return box;
}

void MasterForm::ClearFields()
{
    txtName->clear();
    Clear_Details();
}

void MasterForm::FillFields(const Row& record)
{
    lblCode->Set_Code(record.Required("Code").Whole());
    txtName->setText(record["Name"].Text());
    Fill_Details(record);
}

bool MasterForm::May_Delete()
{
    return !Is_Master_Code_Used(windowTitle(), lblCode->Code());
}

} // namespace corvanel
