/*
 * Switches a form between viewing and editing with two buttons that change their meaning. Edit
 * remembers the stored state, Save compares it with the state at that moment before writing, and a
 * successful save or a cancel goes back to the stored values.
 */
#include "common/edit_form.h"

#include "platform/desktop.h"

namespace corvanel {
namespace {

const QString changed_elsewhere_message =
    "This was changed in another window since Edit.\nCancel to see it as stored, then Edit it again.";

} // namespace

EditForm::EditForm(const QString& name, const QString& caption, QString save_question)
    : Form(name, caption), save_question(std::move(save_question))
{
    Set_Cancel_Button(cmdCloseCancel);
    On_Click(cmdEditSave, [this] { Shows_Save() ? Save() : Edit(); });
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
    // Comes first, so the form is in view mode even if FillFields fails.
    Set_View_Mode();
    Guarded(
        windowTitle(), "FillFields", [this] { FillFields(); }, Query::Shown);
}

void EditForm::Edit()
{
    Set_Edit_Mode();
    stored_at_edit = Stored_State();
}

void EditForm::Save()
{
    // Each step runs only if the one before passed. When one refuses, the form stays in edit mode.
    if (!Is_Changed_Elsewhere() && Is_Valid() && Ask(save_question) &&
        Guarded(
            windowTitle(), "SaveFields", [this] { SaveFields(); }, Query::Shown))
        Show_Stored();
}

// Saving the entries over a change that another window stored since Edit would take that change back unseen.
bool EditForm::Is_Changed_Elsewhere() const
{
    // A form that does not override Stored_State compares two empty lists, so its save is not
    // refused here.
    if (Stored_State() == stored_at_edit)
        return false;
    Show_Critical(changed_elsewhere_message);
    cmdCloseCancel->setFocus();
    return true;
}

} // namespace corvanel
