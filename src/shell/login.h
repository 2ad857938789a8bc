#pragma once

#include "common/form.h"
#include "common/keyboard.h"
#include "data/users.h"
#include "platform/ui/text_box.h"

namespace corvanel {

// A successful login sets the shared current user and closes the window.
class frmLogin : public Form {
public:
    // `typed` is typed into the window once it is up.
    explicit frmLogin(TypedKeys typed = {});

    bool Succeeded() const { return succeeded; }

    void Activated() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A message that came over the window meanwhile, such as the check's verdict, has been answered.
    void changeEvent(QEvent* event) override;

private:
    static constexpr InputRule credential{.max_length = credential_length, .keys = Keys::NoApostrophe};

    void Log_In();

    TextBox* txtUserName = Named<TextBox>(this, "txtUserName", credential);
    TextBox* txtPassword = Named<TextBox>(this, "txtPassword", credential);
    Button* cmdLogin = Named<Button>(this, "cmdLogin", "Login");
    Button* cmdCancel = Named<Button>(this, "cmdCancel", "Cancel");
    bool succeeded = false;
    TypedKeys typed_ahead;
};

} // namespace corvanel
