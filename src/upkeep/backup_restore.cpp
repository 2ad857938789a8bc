#include "upkeep/backup_restore.h"

#include "data/configuration.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/schema_upgrade.h"
#include "data/state.h"
#include "data/year_verdict.h"
#include "platform/clock.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/remedy.h"
#include "platform/ui/controls.h"
#include "platform/ui/progress_dialog.h"
#include "upkeep/attachments_beside.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>

namespace corvanel {
namespace {

const QString restore_title = "Corvanel : Restore";
const QString backup_title = "Corvanel : Backup";

// A cancelled backup loses nothing: the older file stays, and no part of the new one is left.
enum class Stop { Allowed, Never };

void Copy(const QString& source, const QString& target, const QString& caption, Stop stop,
          const std::function<void(const Database&)>& adjust = {})
{
    const BusyPointer busy;
    ProgressDialog progress(QApplication::activeWindow(), caption, stop == Stop::Allowed);
    // Nor may the close box stop what may not be stopped.
    Copy_Database(source, target, Database_Password, adjust,
                  stop == Stop::Never ? Without_Stopping(progress.Callback()) : progress.Callback());
}

bool Is_Cancelled(const Error& error)
{
    return error.Number() == error_number::cancelled;
}

bool May_Write(const QString& path)
{
    return !QFile::exists(path) || Ask("Data file already exists! overwrite ?");
}

bool Is_Same_File(const QString& one, const QString& other)
{
    return QFile::exists(one) && Identify_File(one) == Identify_File(other);
}

// In "Data" every name but a backup's is the program's own, or may become so.
bool Is_Program_File(const QString& path)
{
    const bool in_data = Is_Same_File(QFileInfo(path).absolutePath(), In_Application_Folder("Data"));
    return (in_data && !path.endsWith(".BTB", Qt::CaseInsensitive)) ||
           Is_Same_File(path, Configuration_Path());
}

QString Numbered(const Error& error)
{
    return QString("Error %1 : %2").arg(error.Number()).arg(error.Description());
}

// A year found damaged at start is refused at once: the copy's check would find it again only once it had
// read the whole year.
void Refuse_If_Damaged()
{
    if (const QString fault = Fault_Of(Year_Database_Path); !fault.isEmpty())
        throw Error(error_number::refused,
                    QString("Financial year %1 - %2 was not backed up, and its older backups were kept.\n")
                            .arg(Current_Opening_Year)
                            .arg(Current_Opening_Year.toInt() + 1) +
                        fault);
}

// Copies the year's file as a backup, which may be cancelled. A damaged year is refused by name and with its
// cure, and no older backup is given up for it.
void Back_Up(const QString& year, const QString& target, const QString& caption)
{
    try {
        Copy(year, target, caption, Stop::Allowed);
    } catch (const Error& error) {
        if (error.Number() != error_number::database_damaged &&
            error.Number() != error_number::database_unreadable)
            throw;
        throw Error(error_number::refused,
                    "The year file " + year +
                        " is damaged, so it was not backed up. The older backup was kept. " +
                        Remedy_For(year, Fault::Damaged));
    }
}

// A refusal says what to do, which a number would only obscure.
void Report_Backup_Failure(const QString& what, const std::exception& failure)
{
    const Error error = Error::From(failure);
    if (error.Number() == error_number::refused)
        Show_Critical(error.Description(), backup_title);
    else if (!Is_Cancelled(error))
        Show_Critical(what + '\n' + Numbered(error), backup_title);
}

void Save_Backup()
{
    Refuse_If_Damaged();
    const QString staged = In_Application_Folder("Data/Temp.MDB");
    // Whatever ends the backup, the staging copy goes with it.
    const auto remove_staged = qScopeGuard([&] {
        Database::Close(staged);
        QFile::remove(staged);
    });
    Back_Up(Year_Database_Path, staged, "Preparing, in MB");

    // Without this folder the backup can still be saved elsewhere.
    const QString folder = In_Application_Folder("Backup");
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto target = Choose_Path({.kind = FileRequest::Kind::Save,
                                     .title = "Save backup as",
                                     .filter = "Backup Files (*.BTB)|*.BTB",
                                     .folder = folder,
                                     .file_name = QLocale::system().dayName(Today().dayOfWeek()),
                                     .default_extension = "BTB"});
    if (!target)
        return;
    if (Is_Program_File(*target))
        throw Error(error_number::invalid_value,
                    "The name " + *target + " is in use by Corvanel. Save the backup under another name.");
    if (!May_Write(*target))
        return;
    Copy(staged, *target, "Backing up, in MB", Stop::Allowed);
}

// Each year's automatic backups have a folder of their own, so that no year's backup replaces another's.
QString Automatic_Backup_Folder()
{
    return In_Application_Folder("Backup/" + Current_Opening_Year + '-' +
                                 QString::number(Current_Opening_Year.toInt() + 1));
}

void Save_Automatic_Backup()
{
    Refuse_If_Damaged();
    const QString folder = In_Application_Folder("Backup");
    if (!QFileInfo(folder).isDir()) {
        Show_Plain("Backup path not found, saving to path " + folder);
        Make_Folder(folder);
    }
    Make_Folder(Automatic_Backup_Folder());
    const QString path =
        Automatic_Backup_Folder() + '/' + QLocale::system().toString(Now(), "dddd_hhmmAP") + ".BTB";
    Back_Up(Year_Database_Path, path, "Backing up, in MB");
    Show_Information("Auto Data Backup Completed Successfully.\nPath: " + path);
}

// The engine's words for a damaged file would send the user to a backup, which is what was chosen, and may
// name the copy that the restore checks, which is the program's own.
void Read_Chosen(const QString& chosen, const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& error) {
        const QString file = "The chosen file " + chosen;
        if (error.Number() == error_number::database_damaged)
            throw Error(error.Number(),
                        file + " is damaged or is not a Corvanel backup. Nothing was changed.");
        if (error.Number() == error_number::database_unreadable)
            throw Error(error.Number(), file +
                                            " cannot be read: it is damaged, is not a Corvanel backup, or "
                                            "was made with another database password. Nothing was changed.");
        throw;
    }
}

FinancialYear Read_Backup(const QString& chosen, const QString& staged)
{
    FinancialYear year;
    Read_Chosen(chosen, [&] {
        Copy(chosen, staged, "Reading, in MB", Stop::Never);
        year = Year_Named_In(Open_Database(staged));
    });
    return year;
}

void Restore_From(const QString& chosen)
{
    // Opening a database may write to it, and a backup may lie on a medium that is only read.
    const QString staged = In_Application_Folder("Data/Restoring.MDB");
    const auto remove_staged = qScopeGuard([&] {
        Database::Close(staged);
        QFile::remove(staged);
    });
    const FinancialYear year = Read_Backup(chosen, staged);
    const QString target = Path_Of_Year_Database(year.OpeningYear);
    if (Is_Same_File(chosen, target))
        throw Error(error_number::invalid_value,
                    "The chosen file is the data file itself, not a backup of it. Nothing was changed.");
    const bool listed = Is_Financial_Year_Entered(year.OpeningYear);

    const QString question = "The specified data file is concered to \nfinancial year %1 - %2.\n"
                             "Proceed with Restore operation ?";
    if (!Ask(question.arg(year.OpeningYear).arg(year.ClosingYear)) || !May_Write(target))
        return;
    const auto upgrade = target == Year_Database_Path ? Upgrade_Year_Database : nullptr;
    const auto restore = [&](const AttachmentStore::Mark& mark) {
        Read_Chosen(chosen, [&] {
            Copy(staged, target, "Restoring, in MB", Stop::Never, [&](const Database& copy) {
                if (upgrade)
                    upgrade(copy);
                if (mark)
                    mark(copy);
            });
        });
    };
    // The year's attached files come back with it, or, when it cannot be restored, stay as they were.
    if (const QString attachments = Attachments_Beside(chosen); QFileInfo(attachments).isDir())
        AttachmentStore(Open_Database(target)).Replace_All_With_File(Attachments_In(attachments), restore);
    else
        restore({});
    Forget_Verdict(target);
    if (listed)
        Show_Information("Restore Over.");
    else
        Show_Information(
            QString("Restore Over.\nFinancial year %1 - %2 is not in the list of financial years, "
                    "so it cannot be opened. Create it under Tools > Financial Year - Edit, "
                    "which takes up the restored file as it is.")
                .arg(year.OpeningYear)
                .arg(year.ClosingYear));
}

void Report_Restore_Failure(const Error& error)
{
    switch (error.Number()) {
    case error_number::database_in_use:
        Show_Critical(Year_Database_Path + " is in use !\nClose all windows and try again", restore_title);
        break;
    case error_number::database_held_elsewhere:
        Show_Critical("Data file is opened, So \nPlease Close all Corvanel forms.");
        break;
    default:
        Show_Critical("Error while Restore\n" + Numbered(error), restore_title);
    }
}

} // namespace

void Backup_Data()
{
    try {
        Save_Backup();
    } catch (const std::exception& failure) {
        Report_Backup_Failure("Error while Backup", failure);
    }
}

void Restore_Data()
{
    if (!Ask("Use this option only if current data file is corrupted/missing\n"
             "Restore will overwrite current data file with older version !\n\n"
             "                Do you wish to continue ?",
             restore_title))
        return;
    try {
        if (const auto chosen = Choose_Path({.title = "Restore From",
                                             .filter = "Restore Files (*.BTB)|*.BTB",
                                             .folder = Application_Folder}))
            Restore_From(*chosen);
    } catch (const std::exception& failure) {
        Report_Restore_Failure(Error::From(failure));
    }
}

void Auto_Data_Backup()
{
    if (Year_Database_Path.isEmpty())
        return;
    try {
        Save_Automatic_Backup();
    } catch (const std::exception& failure) {
        Report_Backup_Failure("Error while Auto Data Backup", failure);
    }
}

} // namespace corvanel
