/*
 * Asks for the database password in a modal window and compares the answer with Database_Password.
 * The window itself judges nothing: it leaves the typed text in Entered_Password, and the function
 * that opened it reads that once the window has closed.
 */
#include "shell/password_prompt.h"

#include "data/state.h"
#include "data/users.h"
#include "platform/desktop.h"
#include "platform/text.h"
#include "platform/ui/look.h"
#include "platform/ui/text_box.h"

namespace corvanel {

frmPassword::frmPassword() : Form("frmPassword", "Error")
{
    auto* label = new Label("Error:");
    auto* txtPassword =
        Named<TextBox>(this, "txtPassword", InputRule{.max_length = database_password_length});
    auto* cmdOK = Named<Button>(this, "cmdOK", "&OK");
    auto* cmdCancel = Close_Button();
    cmdCancel->setObjectName("cmdCancel");
    Set_Bold(label);
    txtPassword->Mask_With('*');
    txtPassword->setMinimumWidth(240);
    setLayout(Stack({Line({label, txtPassword}), Line({Stretch, cmdOK, cmdCancel})}));

    // The handler below runs only when the text changes, so the button has to start disabled here;
    // blanks alone keep it so.
    cmdOK->setEnabled(false);
    Set_Default_Button(cmdOK);
    On(txtPassword, &TextBox::textChanged, [=] { cmdOK->setEnabled(!Trim(txtPassword->text()).isEmpty()); });
    On_Click(cmdOK, [this, txtPassword] {
        Entered_Password = Trim(txtPassword->text());
        close();
    });
    txtPassword->setFocus();
}

bool Is_Database_Password_Entered()
{
    frmPassword prompt;
    prompt.Show_Modal();
    if (prompt.Entered_Password == Database_Password)
        return true;
    Show_Critical("Invalid Password.");
    return false;
}

} // namespace corvanel
