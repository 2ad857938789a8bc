// corvanel-prepare <application folder>: makes the configuration and the databases of a first installation,
// and a new general database in place of one that cannot be opened.

#include "data/configuration.h"
#include "data/procedures.h"
#include "data/state.h"
#include "data/users.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/password.h"
#include "tools/supplied_files.h"

#include <QDir>

#include <algorithm>
#include <iostream>

namespace corvanel {
namespace {

constexpr int generated_length = 16;

struct PasswordKind {
    QString name;
    const char* variable;
    int max_length;
    bool takes_apostrophe;
};
const PasswordKind database_kind{"database password", "CORVANEL_DB_PASSWORD", database_password_length, true};
const PasswordKind admin_kind{"administrator's password", "CORVANEL_ADMIN_PASSWORD", credential_length,
                              false};

struct Password {
    QString text;
    bool generated = false;
};

void Say(const QString& line)
{
    std::cout << line.toStdString() << '\n' << std::flush;
}

// Why the window that asks for this password could not take it; "" when it could.
QString Fault_Of(const QString& password, const PasswordKind& kind)
{
    if (password.isEmpty() || password.size() > kind.max_length)
        return QString("The %1 must have 1 to %2 characters.").arg(kind.name).arg(kind.max_length);
    if (password != password.trimmed())
        return "The " + kind.name + " must not begin or end with a blank.";
    if (!std::ranges::all_of(password, [](QChar character) { return character.isPrint(); }))
        return "The " + kind.name + " must hold only characters that can be typed.";
    if (!kind.takes_apostrophe && password.contains('\''))
        return "The " + kind.name + " must not hold an apostrophe.";
    return {};
}

Password Obtain(const PasswordKind& kind)
{
    if (const QString given = qEnvironmentVariable(kind.variable); !given.isEmpty()) {
        if (const QString fault = Fault_Of(given, kind); !fault.isEmpty())
            throw Error(error_number::invalid_value, kind.variable + (": " + fault));
        return {given};
    }
    while (const auto typed = Read_Password_At_Terminal("Choose the " + kind.name + ": ")) {
        if (const QString fault = Fault_Of(*typed, kind); !fault.isEmpty())
            Say(fault);
        else if (Read_Password_At_Terminal("Type it again: ") != typed)
            Say("The two do not match.");
        else
            return {*typed};
    }
    return {Generate_Password(generated_length), true};
}

bool Opens(const QString& path)
{
    try {
        return Database(path, Database_Password).Select_Value("PRAGMA quick_check(1)").Text() == "ok";
    } catch (const Error&) {
        return false;
    }
}

// A general database that cannot be opened is never deleted: it is kept under a dated name, with any journal
// of a cut-off write, which must not be played into the new one.
void Set_Aside_If_Unreadable()
{
    const QString path = Path_Of_General_Database();
    if (!QFile::exists(path) || Opens(path))
        return;
    Database::Close(path);
    const QString kept = path + ".damaged-" + Now().toString("yyyy-MM-dd-HHmmss");
    for (const QString suffix : {"-journal", ""})
        if (QFile::exists(path + suffix))
            Rename(path + suffix, kept + suffix);
    Say(path + " cannot be opened: it is damaged, or was made with another database password.");
    Say("It is kept as " + kept + ", and a new one is made. Enter again: every user but " + Admin_User_Name +
        " (Tools > User Profiles), the General Options, and each financial year (Tools > Financial Year - "
        "Edit).");
}

void Prepare()
{
    const bool configured = QFile::exists(Configuration_Path());
    if (configured) {
        Load_Configuration();
        Set_Aside_If_Unreadable();
    }
    const bool has_users = QFile::exists(Path_Of_General_Database());
    Password database;
    if (!configured) {
        database = Obtain(database_kind);
        Database_Password = database.text;
        Admin_User_Name = "ADMIN";
    }
    const Password admin = has_users ? Password() : Obtain(admin_kind);

    // Databases that are already there keep the password with which they were made.
    const QDir data(In_Application_Folder("Data"));
    if (const QStringList existing = data.entryList({"*.mdb"}, QDir::Files);
        !configured && !existing.isEmpty())
        Open_Database(has_users ? Path_Of_General_Database() : data.filePath(existing.first()));

    if (!configured) {
        Make_Folder(Application_Folder);
        Create_Configuration();
        if (database.generated)
            Say("Database password: " + database.text);
        Say("Keep the database password safe, away from this computer: backups cannot be opened without it.");
    }
    if (!has_users) {
        Make_Supplied_Files(admin.text);
        Say("Log in as " + Admin_User_Name +
            (admin.generated ? " with this password, which is shown only now: " + admin.text : QString(".")));
    }
}

} // namespace
} // namespace corvanel

int main(int argument_count, char** arguments)
{
    if (argument_count != 2) {
        std::cerr << "Usage: corvanel-prepare <application folder>\n";
        return 2;
    }
    try {
        corvanel::Application_Folder = QDir(QFile::decodeName(arguments[1])).absolutePath();
        corvanel::Prepare();
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
