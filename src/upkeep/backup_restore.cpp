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
#include "platform/progress_in_parts.h"
#include "platform/remedy.h"
#include "platform/ui/controls.h"
#include "platform/ui/progress_dialog.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/restored_attachments.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>

namespace corvanel {
namespace {

const QString restore_title = "Corvanel : Restore";
const QString backup_title = "Corvanel : Backup";

// A cancelled backup loses nothing: the older file stays, and no part of the new one is left.
void Copy(const QString& source, const QString& target, const QString& caption)
{
    const BusyPointer busy;
    ProgressDialog progress(QApplication::activeWindow(), caption, true);
    Copy_Database(source, target, Database_Password, {}, progress.Callback());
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
                    QString("Financial year %1 - %2 was not backed up: nothing was changed.\n")
                            .arg(Current_Opening_Year)
                            .arg(Current_Opening_Year.toInt() + 1) +
                        fault);
}

// Copies the year's file to `target`, which may be cancelled. A damaged year is refused by name and with its
// cure, and an older backup at `target`, when `target` is a backup's place, is not given up for it.
enum class Target { Backup, Staging_Copy };

void Back_Up(const QString& year, const QString& target, const QString& caption, Target kind)
{
    const bool older_backup = kind == Target::Backup && QFileInfo::exists(target);
    try {
        Copy(year, target, caption);
    } catch (const Error& error) {
        if (error.Number() != error_number::database_damaged &&
            error.Number() != error_number::database_unreadable)
            throw;
        throw Error(error_number::refused, "The year file " + year + " is damaged, so it was not backed up." +
                                               (older_backup ? " The older backup was kept. " : " ") +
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
    Back_Up(Year_Database_Path, staged, "Preparing, in MB", Target::Staging_Copy);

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
    Copy(staged, *target, "Backing up, in MB");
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
        Show_Plain("Backup path not found, saving to path " + Automatic_Backup_Folder());
        Make_Folder(folder);
    }
    Make_Folder(Automatic_Backup_Folder());
    const QString path =
        Automatic_Backup_Folder() + '/' + QLocale::system().toString(Now(), "dddd_hhmmAP") + ".BTB";
    Back_Up(Year_Database_Path, path, "Backing up, in MB", Target::Backup);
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

// What the questions need, read while the dialog of the reading drops the keys: a key typed meanwhile would
// answer the first question.
struct ChosenBackup {
    FinancialYear year;
    QString target;
    bool listed = false;
};

ChosenBackup Read_Backup(const QString& chosen, const QString& staged)
{
    const BusyPointer busy;
    ProgressDialog progress(QApplication::activeWindow(), "Reading, in MB", false);
    ChosenBackup backup;
    Read_Chosen(chosen, [&] {
        Copy_Database(chosen, staged, Database_Password, {}, Without_Stopping(progress.Callback()));
        backup.year = Year_Named_In(Open_Database(staged));
    });
    backup.target = Path_Of_Year_Database(backup.year.OpeningYear);
    if (Is_Same_File(chosen, backup.target))
        throw Error(error_number::invalid_value,
                    "The chosen file is the data file itself, not a backup of it. Nothing was changed.");
    backup.listed = Is_Financial_Year_Entered(backup.year.OpeningYear);
    return backup;
}

int Attachment_Rows(const Database& year)
{
    return year.Tables().contains("Bill_Attachments", Qt::CaseInsensitive)
               ? int(year.Select_Value("SELECT count(*) FROM Bill_Attachments").Whole())
               : 0;
}

// The staged copy, checked as it was made, upgraded and with its rows' seals, takes the year's place in one
// rename, and the files beside the backup come with it as one change. What the upgrade and the seals write
// into it is the engine's own work on pages that it has just checked, as sound as any other save, so it is
// not checked again. Nothing is read from the year's present file, which may be missing or damaged: the
// move only makes sure that nothing else holds it. Returns the rows whose files do not come back.
QStringList Put_In_Place(const QString& chosen, const QString& staged, const QString& target)
{
    const Database copy = Open_Database(staged);
    const int rows = Attachment_Rows(copy);
    const QString attachments = Attachments_Beside(chosen);
    const auto beside = QFileInfo(attachments).isDir() ? std::optional(attachments) : std::nullopt;

    const BusyPointer busy;
    ProgressDialog progress(QApplication::activeWindow(), rows > 0 ? "Restoring, in files" : "Restoring",
                            false);
    // The rows' files are read, then those beside the backup copied.
    ProgressInParts parts(Without_Stopping(progress.Callback()), {rows, beside ? rows : 0});
    Read_Chosen(chosen, [&] { Upgrade_Year_Database(copy); });
    const AttachmentStore store(target);
    const RestoredAttachments restored =
        Match_Restored_Attachments(copy, store, beside, QFileInfo(chosen).lastModified(), parts.Part(0));

    const auto replace = [&](const AttachmentStore::Mark& mark) {
        if (mark)
            mark(copy);
        Move_Database(staged, target, Database_Password);
    };
    if (!beside) {
        replace({});
        return restored.lost;
    }
    int files = 0;
    for (const auto& [bill_code, of_bill] : restored.files)
        files += int(of_bill.size());
    int copied = 0;
    const Progress copying = parts.Part(1);
    copying(0, files);
    store.Replace_All_With_File(restored.files, replace,
                                [&](int of_bill) { copying(copied += of_bill, files); });
    return restored.lost;
}

// Lists the first few only: the message must fit on the screen.
QString Lost_Files(const QStringList& lost)
{
    constexpr qsizetype shown = 10;
    QString text = "\nThe files of these attachments could not be brought back, so their bills do not open "
                   "them. Attach them again:\n" +
                   lost.mid(0, shown).join('\n');
    if (lost.size() > shown)
        text += QString("\nand %1 more.").arg(lost.size() - shown);
    return text;
}

void Restore_From(const QString& chosen)
{
    // Opening a database may write to it, and a backup may lie on a medium that is only read.
    const QString staged = In_Application_Folder("Data/Restoring.MDB");
    const auto remove_staged = qScopeGuard([&] {
        Database::Close(staged);
        QFile::remove(staged);
    });
    const ChosenBackup backup = Read_Backup(chosen, staged);
    const FinancialYear& year = backup.year;
    const QString question = "The specified data file is concered to \nfinancial year %1 - %2.\n"
                             "Proceed with Restore operation ?";
    if (!Ask(question.arg(year.OpeningYear).arg(year.ClosingYear)) || !May_Write(backup.target))
        return;
    // The year's attached files come back with it, or, when it cannot be restored, stay as they were.
    const QStringList lost = Put_In_Place(chosen, staged, backup.target);
    Forget_Verdict(backup.target);

    QString message = "Restore Over.";
    if (!backup.listed)
        message += QString("\nFinancial year %1 - %2 is not in the list of financial years, "
                           "so it cannot be opened. Create it under Tools > Financial Year - Edit, "
                           "which takes up the restored file as it is.")
                       .arg(year.OpeningYear)
                       .arg(year.ClosingYear);
    if (!lost.isEmpty())
        message += Lost_Files(lost);
    Show_Information(message);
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
