/*
 * Runs the year-end from a single button. Update checks that the next financial year is entered
 * and its data file present, then Carry_Over compares the two years, asks the user, backs up the
 * next year if it holds entries of its own, and replaces its data with what is carried. Errors
 * pass back through Update, which explains a damaged next year in words of its own and throws the
 * others on.
 */
#include "upkeep/year_end_process.h"

#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/clock.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/ui/progress_dialog.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/next_year_entries.h"
#include "upkeep/year_end.h"

#include <QDir>
#include <QFileInfo>

namespace corvanel {
namespace {

QString Counted(qint64 count, const QString& one, const QString& many)
{
    return QString::number(count) + ' ' + (count == 1 ? one : many);
}

// Beside the manual backups, under a name that no other backup takes.
QString Backup_Path_Of(const Database& year)
{
    const QString name = In_Application_Folder("Backup/" + QFileInfo(year.Path()).completeBaseName() +
                                               "_before_year_end_" + Now().toString("yyyyMMdd_hhmmss"));
    QString path = name + ".BTB";
    // Both the backup and the attachments path beside it must be free, so a folder left without
    // its backup also blocks a name. When the plain name is taken, the next ones tried end in _2,
    // then _3.
    for (int number = 2; QFileInfo::exists(path) || QFileInfo::exists(Attachments_Beside(path)); ++number)
        path = name + '_' + QString::number(number) + ".BTB";
    return path;
}

// The counts and the backup are mentioned only when the next year has entries of its own, the same
// test by which Carry_Over makes the backup. Two bills and one receipt read "2 bills, 1 receipt
// and 0 payments"; with three other rows, the end becomes ", 0 payments and 3 other rows".
QString Question(const EntriesOfNextYear& own, const QString& attachments, const QString& backup)
{
    QString question = "This process will delete existing data present in next year.\n";
    if (own.Any())
        question += "The next year holds " + Counted(own.bills, "bill", "bills") + ", " +
                    Counted(own.receipts, "receipt", "receipts") +
                    (own.other_rows == 0 ? " and " + Counted(own.payments, "payment", "payments")
                                         : ", " + Counted(own.payments, "payment", "payments") + " and " +
                                               Counted(own.other_rows, "other row", "other rows")) +
                    " entered there" +
                    (own.unlisted_files == 0 ? ""
                                             : ", and " + Counted(own.unlisted_files, "file", "files") +
                                                   " in " + attachments + " that none of its bills lists") +
                    ", which will be deleted.\nIts data file is first backed up to " + backup +
                    ", and its attached files beside it.\n";
    return question + "Do you like to continue?";
}

// Sets `backed_up` once the next year's backup is made.
void Carry_Over(QWidget* window, const QString& next_path, bool& backed_up)
{
    const Database working = Open_Database();
    const Database next = Open_Database(next_path);
    // Comparing a large year takes a while before the question can be asked.
    const EntriesOfNextYear own = [&] {
        ProgressDialog progress(window, "Reading the next year", false);
        return Entries_Made_In_Next_Year(working, next, progress.Callback());
    }();
    // Fixed before the question, so that the path the user agrees to is the one the backup is
    // written to.
    const QString backup = Backup_Path_Of(next);
    if (!Ask(Question(own, AttachmentStore(next).Folder(), backup)))
        return;

    const BusyPointer busy;
    // The attached files go beside the backup, since the bills that hold them are about to be deleted.
    if (own.Any()) {
        ProgressDialog progress(window, "Backing up, in MB", false);
        Back_Up_With_Attachments(
            next, backup,
            [&](const Progress& counted) {
                Copy_Database(next.Path(), backup, Database_Password, {}, counted);
            },
            Without_Stopping(progress.Callback()));
        // Reached only when the backup has not thrown. From here on a failure must not be reported
        // with the words "no backup was made".
        backed_up = true;
    }
    {
        ProgressDialog progress(window, "Year End Process", false);
        Carry_Into_Next_Year(working, next, progress.Callback());
    }
    Show_Information("Year End Process Completed Successfully");
}

bool Is_Damage(const Error& error)
{
    return error.Number() == error_number::database_damaged ||
           error.Number() == error_number::database_unreadable;
}

// The engine's check tells a damaged next year from a damaged working year, which reads the same.
bool Is_Damaged(QWidget* window, const QString& path)
{
    try {
        ProgressDialog progress(window, "Checking the next year", false);
        return !Is_Database_Sound(path, Database_Password, Without_Stopping(progress.Callback()));
    } catch (const Error& error) {
        // A check that itself fails on damage proves the damage. Any other failure proves nothing,
        // so the answer is false and Update throws the first error on.
        return Is_Damage(error);
    }
}

void Update(QWidget* window)
{
    // Years go by their opening year: while 2023 is open, the data is carried into 2024.
    const qint64 next_year = Read_Whole(Current_Opening_Year) + 1;
    if (!Is_Financial_Year_Entered(next_year)) {
        Show_Critical("Create Next Financial Year");
        return;
    }
    if (!Is_Year_Database_Present(next_year))
        return;
    const QString next_path = Path_Of_Year_Database(next_year);
    // Declared outside the try block and passed by reference, so the handler still sees what
    // Carry_Over set before it threw. The databases that Carry_Over opened are closed by then,
    // before the file is checked.
    bool backed_up = false;
    try {
        Carry_Over(window, next_path, backed_up);
    } catch (const Error& error) {
        // A failed year-end has changed nothing, and until the backup is made there is none to speak of.
        if (backed_up || !Is_Damage(error) || !Is_Damaged(window, next_path))
            throw;
        // A wrong password and a damaged file give the same unreadable error, so that message
        // names both causes; the other error means damage alone.
        Show_Critical("The next year's data file " + next_path +
                      (error.Number() == error_number::database_unreadable
                           ? " cannot be read: it is damaged, or was made with another database password."
                           : " is damaged.") +
                      "\nThe year-end was not run: nothing was changed, and no backup was made.\n"
                      "Bring the file back from a backup with Tools > Restore, or delete the next year under "
                      "Tools > Financial Year - Edit and create it again.");
    }
}

} // namespace

frmYearEndProcess::frmYearEndProcess() : Form("frmYearEndProcess", "Year End Process")
{
    auto* cmdUpdate = Named<Button>(this, "cmdUpdate", "&Update");
    setLayout(Line({cmdUpdate, Close_Button()}));
    layout()->setContentsMargins(32, 24, 32, 24);
    layout()->setSpacing(16);
    setMinimumWidth(320);
    // The form keeps nothing between runs, so each click starts again from the checks on the next
    // year.
    On_Click(cmdUpdate, [this] { Update(this); });
}

} // namespace corvanel
