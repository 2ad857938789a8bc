#include "data/configuration.h"

#include "data/state.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace corvanel {

QString Configuration_Path()
{
    return In_Application_Folder("Configuration.json");
}

void Load_Configuration()
{
    const QJsonObject values = QJsonDocument::fromJson(Read_File(Configuration_Path())).object();
    Database_Password = values["DatabasePassword"].toString();
    Admin_User_Name = values["AdminUserName"].toString("ADMIN");
    Default_Login_Credential = values["DefaultLoginCredential"].toString();
    if (Database_Password.isEmpty())
        throw Error(error_number::invalid_value, "The configuration file " + Configuration_Path() +
                                                     " is damaged or names no DatabasePassword.");
}

void Create_Configuration()
{
    const QJsonObject values{{"DatabasePassword", Database_Password},
                             {"AdminUserName", Admin_User_Name},
                             {"DefaultLoginCredential", Default_Login_Credential}};
    Create_Private_File(Configuration_Path(), QJsonDocument(values).toJson());
}

} // namespace corvanel
