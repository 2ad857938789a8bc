#include "tools/supplied_files.h"

#include "data/schema_upgrade.h"
#include "data/state.h"
#include "data/users.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/password.h"

#include <QFile>

namespace corvanel {
namespace {

void Make_Database(const QString& path, const QString& schema,
                   const std::function<void(const Database&)>& fill)
{
    if (QFile::exists(path))
        return;
    Replace_File(path, [&](const QString& draft) {
        const Database database = Database::Create(draft, Database_Password);
        database.Transaction([&] {
            database.Execute_Script(Read_File(schema));
            fill(database);
        });
        Database::Close(draft);
    });
}

} // namespace

void Make_Supplied_Files(const QString& admin_password)
{
    const int opening_year = Today().addMonths(-3).year();
    const Fields year{{"YearCode", "A"}, {"OpeningYear", opening_year}, {"ClosingYear", opening_year + 1}};

    Make_Folder(In_Application_Folder("Data"));
    Make_Database(Path_Of_Year_Database(opening_year), ":/schema/year.sql",
                  [&](const Database& database) { database.Insert("YearCode", year); });
    Make_Database(Path_Of_General_Database(), ":/schema/general.sql", [&](const Database& database) {
        Upgrade_General_Database(database);
        database.Insert("FinancialYear", year);
        database.Execute("Update FinancialYear Set MaxYear = OpeningYear, MinYear = OpeningYear");
        database.Insert("UsersProfile", {{"UserCode", 1},
                                         {"UserName", Encode_Text(Admin_User_Name)},
                                         {"Password", Value::Secret(Hash_Password(admin_password))},
                                         {"Remarks", ""}});
    });
}

} // namespace corvanel
