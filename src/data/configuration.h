#pragma once

#include <QString>

// The file in the application folder that holds `Database_Password`, `Admin_User_Name` and
// `Default_Login_Credential`. Only its owner can read it.
namespace corvanel {

QString Configuration_Path();
void Load_Configuration();
// Never replaces a file.
void Create_Configuration();

} // namespace corvanel
