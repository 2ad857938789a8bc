// corvanel-prepare <application folder>: makes the configuration and the databases of a first installation,
// and a new general database in place of one that is lost or cannot be opened. It fills an empty folder or
// one where Corvanel is installed, and only while Corvanel is not running there.

#include "data/configuration.h"
#include "data/procedures.h"
#include "data/state.h"
#include "data/users.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/password.h"
#include "platform/single_instance.h"
#include "tools/supplied_files.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <optional>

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

// From the environment, else typed twice at the terminal; nothing when there is no terminal to ask at.
std::optional<QString> Obtain(const PasswordKind& kind, const QString& prompt)
{
    if (const QString given = qEnvironmentVariable(kind.variable); !given.isEmpty()) {
        if (const QString fault = Fault_Of(given, kind); !fault.isEmpty())
            throw Error(error_number::invalid_value, kind.variable + (": " + fault));
        return given;
    }
    while (auto typed = Read_Password_At_Terminal(prompt)) {
        if (const QString fault = Fault_Of(*typed, kind); !fault.isEmpty())
            Say(fault);
        else if (Read_Password_At_Terminal("Type it again: ") != typed)
            Say("The two do not match.");
        else
            return typed;
    }
    return {};
}

Password Choose(const PasswordKind& kind)
{
    if (const auto chosen = Obtain(kind, "Choose the " + kind.name + ": "))
        return {*chosen};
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

// Whether the database password is the key of the file, however damaged its other pages may be.
bool Takes_Password(const QString& path)
{
    try {
        Database(path, Database_Password).Select_Value("SELECT count(*) FROM sqlite_master");
        return true;
    } catch (const Error&) {
        return false;
    }
}

QStringList Data_Files()
{
    const QDir data(In_Application_Folder("Data"));
    QStringList paths;
    for (const QString& name : data.entryList({"*.mdb"}, QDir::Files))
        paths << data.filePath(name);
    return paths;
}

QStringList Year_Files()
{
    static const QRegularExpression year_file("^Corvanel\\d+\\.MDB$");
    QStringList paths;
    for (const QString& path : Data_Files())
        if (year_file.match(QFileInfo(path).fileName()).hasMatch())
            paths << path;
    return paths;
}

// The two programs that the installation puts there, which a folder of the user's own does not hold.
bool Is_Application_Folder(const QDir& folder)
{
    const auto holds = [&](const QString& name) {
        const QFileInfo program(folder.filePath(name));
        return program.isFile() && program.isExecutable();
    };
    return holds("Corvanel") && holds("corvanel-prepare");
}

// A new folder, an empty one, or one where Corvanel is installed; no other is filled.
void Refuse_Foreign_Folder()
{
    const QFileInfo folder(Application_Folder);
    if (!folder.exists())
        return;
    const QDir entries(Application_Folder);
    if (!folder.isDir() ||
        (!entries.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) &&
         !Is_Application_Folder(entries)))
        throw Error(
            error_number::invalid_value,
            QString("%1 is neither an empty folder nor an application folder, which holds the programs "
                    "Corvanel and corvanel-prepare. Nothing was changed.")
                .arg(Application_Folder));
}

// The files that lost their configuration keep the password with which they were made.
Password Recover_Database_Password()
{
    const QStringList existing = Data_Files();
    if (existing.isEmpty())
        return Choose(database_kind);
    const QString missing =
        QString("%1 is missing. It is made again only with the database password of the files in %2")
            .arg(Configuration_Path(), In_Application_Folder("Data"));
    const auto given = Obtain(database_kind, missing + ".\nTheir database password: ");
    if (!given)
        throw Error(error_number::invalid_value,
                    missing +
                        ": give it in CORVANEL_DB_PASSWORD, or run corvanel-prepare at a terminal to type "
                        "it. Nothing was changed.");
    Database_Password = *given;
    if (std::ranges::none_of(existing, Takes_Password))
        throw Error(error_number::invalid_value,
                    missing + ", and they do not open with the one given. Nothing was changed.");
    return {*given};
}

void Say_What_To_Enter_Again()
{
    Say("Enter again: every user but " + Admin_User_Name +
        " (Tools > User Profiles), the General Options, and each other financial year (Tools > Financial "
        "Year - Edit).");
}

// A general database that is lost or cannot be opened is made again, but only with the password of the year
// files beside it: with another, no year would open. One that cannot be opened is never deleted: it is kept
// under a dated name, with any journal of a cut-off write, which must not be played into the new one.
void Make_Way_For_General_Database()
{
    const QString path = Path_Of_General_Database();
    const bool present = QFile::exists(path);
    if (present && Opens(path))
        return;
    const QStringList years = Year_Files();
    const QString wrong_password =
        present
            ? QString("Neither %1 nor any year's file beside it opens with the DatabasePassword of %2, which "
                      "is not the password they were made with. Nothing was changed. Put theirs in its "
                      "place, then run corvanel-prepare again.")
            : QString("%1 is missing, and no year's file beside it opens with the DatabasePassword of %2, "
                      "which is not the password they were made with. Nothing was changed. Put theirs in "
                      "its place, then run corvanel-prepare again.");
    if (!years.isEmpty() && std::ranges::none_of(years, Takes_Password))
        throw Error(error_number::invalid_value, wrong_password.arg(path, Configuration_Path()));
    if (!present && years.isEmpty())
        return; // A first installation, with nothing to enter again.
    if (!present) {
        Say(path + " is missing, and a new one is made with the current financial year.");
        Say_What_To_Enter_Again();
        return;
    }
    Database::Close(path);
    const QString kept = path + ".damaged-" + Now().toString("yyyy-MM-dd-HHmmss");
    for (const QString suffix : {"-journal", ""})
        if (QFile::exists(path + suffix))
            Rename(path + suffix, kept + suffix);
    Say(path + (years.isEmpty()
                    ? " cannot be opened: it is damaged, or was made with another database password."
                    : " cannot be opened, though the year files open: it is damaged."));
    Say("It is kept as " + kept + ", and a new one is made with the current financial year.");
    Say_What_To_Enter_Again();
}

void Prepare()
{
    Refuse_Foreign_Folder();
    Make_Folder(Application_Folder);
    // Held to the end, so that the program cannot start on files half made either.
    const SingleInstance instance(Application_Folder);
    if (instance.Is_Another_Running())
        throw Error(
            error_number::invalid_value,
            QString("Corvanel is running in %1. Close it, then run corvanel-prepare again. Nothing was "
                    "changed.")
                .arg(Application_Folder));

    const bool configured = QFile::exists(Configuration_Path());
    Password database;
    if (configured) {
        Load_Configuration();
    } else {
        database = Recover_Database_Password();
        Database_Password = database.text;
        Admin_User_Name = "ADMIN";
    }
    Make_Way_For_General_Database();
    const bool has_users = QFile::exists(Path_Of_General_Database());
    const Password admin = has_users ? Password() : Choose(admin_kind);

    if (!configured) {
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
    const char* const usage = "Usage: corvanel-prepare <application folder>\n";
    const std::string first = argument_count > 1 ? arguments[1] : "";
    if (argument_count == 2 && (first == "--help" || first == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argument_count != 2 || first.starts_with('-')) {
        if (first.starts_with('-'))
            std::cerr << "corvanel-prepare knows no option " << first << ".\n";
        std::cerr << usage;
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
