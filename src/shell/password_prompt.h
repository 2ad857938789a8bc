#pragma once

#include "common/form.h"

namespace corvanel {

class frmPassword : public Form {
public:
    frmPassword();

    // What was typed, trimmed; "" unless OK was pressed.
    QString Entered_Password;
};

// Asks for the database password, and says so when it is not given.
bool Is_Database_Password_Entered();

} // namespace corvanel
