#include "shell/login.h"

#include "common/keyboard.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/desktop.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "platform/ui/look.h"

#include <QKeyEvent>

#include <algorithm>

namespace corvanel {

frmLogin::frmLogin(TypedKeys typed) : Form("frmLogin", "Login"), typed_ahead(std::move(typed))
{
    auto* picLogin = Named<QLabel>(this, "picLogin");
    picLogin->setPixmap(Picture("login").scaledToHeight(64, Qt::SmoothTransformation));
    txtUserName->setMinimumWidth(200);
    txtPassword->Mask_With('*');
    QLayout* fields = Field_Rows({{"User Name:", txtUserName}, {"Password:", txtPassword}});
    fields->itemAt(0)->widget()->setObjectName("lblUserName");
    setLayout(Stack({Line({picLogin, fields}), Line({Stretch, cmdLogin, cmdCancel})}));
    layout()->setContentsMargins(16, 16, 16, 12);
    layout()->setSpacing(10);

    for (TextBox* box : {txtUserName, txtPassword}) {
        box->setText(Default_Login_Credential);
        On(box, &TextBox::textChanged, [this] {
            cmdLogin->setEnabled(!Trim(txtUserName->text()).isEmpty() &&
                                 !Trim(txtPassword->text()).isEmpty());
        });
    }
    Select_All_On_Focus({txtUserName, txtPassword});
    Set_Default_Button(cmdLogin);
    Set_Cancel_Button(cmdCancel);
    On_Click(cmdLogin, [this] { Log_In(); });
    On_Click(cmdCancel, [this] { close(); });
    txtUserName->setFocus();
    txtUserName->selectAll();
}

void frmLogin::Activated()
{
    Type_Into(*this, typed_ahead);
}

void frmLogin::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Type_Into(*this, typed_ahead);
}

// While there is no password to log in with, Enter goes on to its box.
void frmLogin::keyPressEvent(QKeyEvent* event)
{
    if (Is_Enter(event) && focusWidget() == txtUserName && !cmdLogin->isEnabled())
        txtPassword->setFocus();
    else
        Form::keyPressEvent(event);
}

void frmLogin::Log_In()
{
    const Rows users = Open_General_Database().Select("SELECT * FROM UsersProfile");
    if (users.empty()) {
        Show_Critical("No Users");
        return;
    }
    const QString name = txtUserName->text();
    const auto user = std::ranges::find_if(
        users, [&](const Row& row) { return Same_Text(Decode_Text(row["UserName"].Text()), name); });
    if (user == users.end() || !Password_Accepts((*user)["Password"].Text(), txtPassword->text())) {
        Refuse("Invalid UserName/Password, try again!", txtUserName);
        txtUserName->selectAll();
        return;
    }

    Current_User_Code = (*user)["UserCode"].Whole();
    Is_Admin_User = Is_Admin_Name(name);
    Current_User_Name = Is_Admin_User ? Admin_User_Name : name;
    Save_Setting("Login", "UserName", Is_Admin_User ? "1" : name);
    succeeded = true;
    close();
}

} // namespace corvanel
