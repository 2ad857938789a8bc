#include "common/edit_form.h"

#include "platform/desktop.h"

namespace corvanel {

EditForm::EditForm(const QString& name, const QString& caption, QString save_question)
    : Form(name, caption), save_question(std::move(save_question))
{
    Set_Cancel_Button(cmdCloseCancel);
    On_Click(cmdEditSave, [this] { Shows_Save() ? Save() : Set_Edit_Mode(); });
    On_Click(cmdCloseCancel, [this] {
        if (Shows_Save())
            Show_Stored();
        else
            close();
    });
}

void EditForm::Set_Edit_Mode()
{
    cmdEditSave->setText("&Save");
    cmdCloseCancel->setText("&Cancel");
}

void EditForm::Set_View_Mode()
{
    cmdEditSave->setFocus();
    cmdEditSave->setText("&Edit");
    cmdCloseCancel->setText("&Close");
}

void EditForm::Show_Stored()
{
    Set_View_Mode();
    Guarded(
        windowTitle(), "FillFields", [this] { FillFields(); }, Query::Shown);
}

void EditForm::Save()
{
    if (Is_Valid() && Ask(save_question) &&
        Guarded(
            windowTitle(), "SaveFields", [this] { SaveFields(); }, Query::Shown))
        Show_Stored();
}

} // namespace corvanel
