#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "data/configuration.h"
#include "data/interrupted_work.h"
#include "data/schema_upgrade.h"
#include "data/working_year.h"
#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/data_test.h"
#include "support/killed_process.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/backup_restore.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>
#include <sys/stat.h>

namespace corvanel {
namespace {

using testing::_;
using testing::AllOf;
using testing::Not;

const QString overwrite = "Data file already exists! overwrite ?";

void Put(const QString& path, const QByteArray& content)
{
    Database::Close(path);
    Delete_File(path);
    Create_Private_File(path, content);
}

QByteArray With_Last_Page_Spoilt(QByteArray file)
{
    file[file.size() - 500] = static_cast<char>(~file[file.size() - 500]);
    return file;
}

// Once the progress dialog of this caption is up, as it is after a second, clicks its Cancel if it has one,
// else its close box.
class CancelIn {
public:
    explicit CancelIn(const QString& caption)
    {
        timer.callOnTimeout([this, caption] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(window);
                    dialog && dialog->windowTitle() == caption) {
                    timer.stop();
                    dialog->show();
                    auto* cancel = dialog->findChild<QPushButton*>();
                    had_cancel = cancel != nullptr;
                    if (cancel)
                        QTest::mouseClick(cancel, Qt::LeftButton);
                    else
                        dialog->close();
                }
        });
        timer.start(0);
    }

    std::optional<bool> had_cancel;

private:
    QTimer timer;
};

// The moments at which the restored year takes the year's place, as the engine's file layer sees them: the
// commit mark is written into the staged copy once the files are staged, the year is opened to clear the way,
// and opened again once the copy has taken its place.
enum class Moment { Marked, Clearing_The_Way, Moved };

// What the engine's file layer watches for, to kill the restore at the chosen moment.
struct DyingRestore {
    Moment moment = Moment::Marked;
    QByteArray staged_journal;
    QString staging;
    int year_opened = 0;
    sqlite3_vfs* engine = nullptr;
};
DyingRestore dying;

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags)
{
    if (name && (flags & SQLITE_OPEN_MAIN_DB) != 0 && QByteArray(name).endsWith("/Corvanel2024.MDB")) {
        ++dying.year_opened;
        if ((dying.moment == Moment::Clearing_The_Way && dying.year_opened == 1) ||
            (dying.moment == Moment::Moved && dying.year_opened == 2))
            Die();
    }
    return dying.engine->xOpen(dying.engine, name, file, flags, out_flags);
}

int Delete(sqlite3_vfs*, const char* name, int sync)
{
    const int deleted = dying.engine->xDelete(dying.engine, name, sync);
    if (dying.moment == Moment::Marked && QByteArray(name) == dying.staged_journal &&
        QFileInfo(dying.staging).isDir())
        Die();
    return deleted;
}

// In the process that is to be killed, before it opens the year.
void Kill_At(Moment moment, const QString& staging)
{
    dying.moment = moment;
    dying.staged_journal = QFile::encodeName(In_Application_Folder("Data/Restoring.MDB-journal"));
    dying.staging = staging;
    dying.engine = Watch_Engine_Files(Open, Delete);
}

class BackupRestore : public DataTest {
protected:
    BackupRestore()
    {
        QStringList bills;
        for (int code = 1; code <= 200; ++code)
            bills << QString("%1|%2").arg(code).arg(QString(200, 'x'));
        Add_Rows("Bill", "Code, Remarks", bills);
        good = Read_File(Year_Database_Path);
    }

    static QString Bills(const QString& path = {})
    {
        return Line_Of("SELECT count(*), min(length(Remarks)) FROM Bill", Open_Database(path));
    }

    // The working year, or `year`, as it would be after `sql`.
    QByteArray Changed(const QString& sql, const QByteArray& year = {}) const
    {
        const QString path = Write_File("changed", year.isEmpty() ? good : year);
        Open_Database(path).Execute_Script(sql);
        Database::Close(path);
        return Read_File(path);
    }

    // Leaves the working year half written, with its journal, as a power cut does.
    static void Crash_While_Writing()
    {
        const Database year = Open_Database();
        year.Execute_Script("PRAGMA cache_size = 1; BEGIN; UPDATE Bill SET Remarks = 'torn'");
        const QByteArray torn = Read_File(Year_Database_Path);
        const QByteArray journal = Read_File(Year_Database_Path + "-journal");
        year.Execute_Script("ROLLBACK");
        Put(Year_Database_Path, torn);
        Put(Year_Database_Path + "-journal", journal);
    }

    // Every file of the installation, with a checksum.
    static QStringList Files()
    {
        QStringList files;
        for (QDirIterator file(Application_Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             file.hasNext();) {
            const QString path = file.next();
            files << path + ' ' + QString::number(qHash(Read_File(path)));
        }
        files.sort();
        return files;
    }

    QStringList Back_Up_To(const std::optional<QString>& path)
    {
        desktop.paths = {path};
        Backup_Data();
        return Messages();
    }

    // The messages after the opening warning.
    QStringList Restore_From(const std::optional<QString>& path)
    {
        desktop.paths = {path};
        Restore_Data();
        return Messages().mid(1);
    }

    // Gives the year exactly these attached files, each holding the text given for it, with their rows sealed
    // as a save of their bills seals them.
    void Store_Files(const std::map<qint64, std::vector<std::pair<QString, QByteArray>>>& bills) const
    {
        AttachmentStore::FilesByBill files;
        for (const auto& [bill_code, of_bill] : bills)
            for (const auto& [name, content] : of_bill)
                files[bill_code].push_back({Write_File(name, content), name});
        const Database year = Open_Database();
        AttachmentStore(year).Replace_All(
            files,
            [&] {
                year.Execute("DELETE FROM Bill_Attachments");
                for (const auto& [bill_code, of_bill] : files)
                    for (const AttachmentStore::File& file : of_bill)
                        year.Insert("Bill_Attachments", {{"ParentCode", bill_code},
                                                         {"RefName", "Scan " + file.name},
                                                         {"FileName", file.name},
                                                         {"Seal", Seal_Of(file.source)}});
            },
            [] {});
    }

    // As the year-end backs up the year that it replaces.
    void Back_Up_Before_Year_End() const
    {
        Back_Up_With_Attachments(Open_Database(), before_year_end, [&](const Progress& progress) {
            Copy_Database(Year_Database_Path, before_year_end, Database_Password, {}, progress);
        });
    }

    // Puts another file into the year's store in place of the stored one.
    static void Put_Into_Store(qint64 bill_code, const QString& name, const QByteArray& content)
    {
        const QString path = AttachmentStore(Open_Database()).Locate(bill_code, name);
        Delete_File(path);
        Create_Private_File(path, content);
    }

    // Each file of the working year's store, or of a folder laid out like it, with what it holds.
    static QStringList Stored_Files(const QString& path = AttachmentStore(Open_Database()).Folder())
    {
        QStringList files;
        for (QDirIterator file(path, QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
            const QString stored = file.next();
            files << stored.mid(path.size() + 1) + '=' + Read_File(stored);
        }
        files.sort();
        return files;
    }

    QByteArray good;
    const QString backup = In_Application_Folder("Backup/Monday.BTB");
    const QString before_year_end = In_Application_Folder("Backup/Corvanel2024_before_year_end.BTB");
    const QString automatic_name =
        QLocale::system().dayName(1) + "_0235" + QLocale::system().pmText().toUpper() + ".BTB";
    const QString automatic = In_Application_Folder("Backup/2024-2025/" + automatic_name);
};

TEST_F(BackupRestore, ABackupBringsTheYearBack)
{
    EXPECT_THAT(Back_Up_To(backup), IsEmpty());
    EXPECT_EQ(desktop.requests.back().file_name, QLocale::system().dayName(1));
    EXPECT_TRUE(Read_File(backup) == good);

    Open_Database().Execute("DELETE FROM Bill");
    // As on a medium that is only read.
    Set_Read_Only(backup, true);
    EXPECT_THAT(Restore_From(backup),
                ElementsAre("The specified data file is concered to \nfinancial year 2024 - 2025.\n"
                            "Proceed with Restore operation ?",
                            overwrite, "Restore Over."));
    EXPECT_EQ(Bills(), "200|200");
    EXPECT_TRUE(Read_File(backup) == good);
    EXPECT_THAT(QDir(In_Application_Folder("Data")).entryList(QDir::Files),
                ElementsAre("Corvanel2024.MDB", "General.mdb"));
}

TEST_F(BackupRestore, CancelAndNoChangeNothing)
{
    Back_Up_To(backup);
    Open_Database().Execute("DELETE FROM Bill");
    const QStringList before = Files();

    EXPECT_THAT(Back_Up_To({}), IsEmpty());
    EXPECT_THAT(Restore_From({}), IsEmpty());
    desktop.answers = {false};
    EXPECT_THAT(Back_Up_To(backup), ElementsAre(overwrite));
    for (const std::deque<bool>& answers : {std::deque{false}, {true, false}, {true, true, false}}) {
        desktop.answers = answers;
        EXPECT_EQ(Restore_From(backup).size() + 1, std::ssize(answers));
    }
    EXPECT_EQ(Files(), before);
}

TEST_F(BackupRestore, ABackupGoesToItsOwnYearAndTheWorkingOneIsUpgraded)
{
    const QString unlisted = Write_File(
        "old.BTB", Changed("UPDATE YearCode SET OpeningYear = 2021, ClosingYear = 2022; DELETE FROM Bill"));
    EXPECT_EQ(
        Restore_From(unlisted).last(),
        "Restore Over.\nFinancial year 2021 - 2022 is not in the list of financial years, so it cannot be "
        "opened. Create it under Tools > Financial Year - Edit, which takes up the restored file as it is.");
    EXPECT_EQ(Bills(Path_Of_Year_Database(2021)), "0|");
    EXPECT_TRUE(Read_File(Year_Database_Path) == good);
    Add_Rows("FinancialYear", "YearCode, OpeningYear", {"B|2021"}, Open_General_Database());
    EXPECT_EQ(Restore_From(unlisted).last(), "Restore Over.");

    const QByteArray older_layout = Changed("DROP TABLE Bill_Attachments");
    const QString chosen = Write_File("older.BTB", older_layout);
    Restore_From(chosen);
    EXPECT_TRUE(Is_Table_Exists("Bill_Attachments"));
    EXPECT_TRUE(Read_File(chosen) == older_layout);
}

TEST_F(BackupRestore, AJournalIsPlayedOnlyIntoItsOwnFile)
{
    const QByteArray other = Changed("DELETE FROM Bill WHERE Code > 3; VACUUM");
    Crash_While_Writing();
    Auto_Data_Backup();
    EXPECT_EQ(Bills(automatic), "200|200");
    Messages();

    const QByteArray journal = Read_File(Year_Database_Path + "-journal");
    for (const bool file_lost : {false, true}) {
        Put(Year_Database_Path + "-journal", journal);
        if (file_lost)
            Delete_File(Year_Database_Path);
        EXPECT_EQ(Restore_From(Write_File("other.BTB", other)).last(), "Restore Over.");
        EXPECT_EQ(Bills(), "3|200");
        EXPECT_TRUE(Read_File(Year_Database_Path) == other);
    }
}

TEST_F(BackupRestore, ARefusedOrFailedRestoreSaysWhyAndChangesNothing)
{
    const QString foreign = folder.filePath("foreign.BTB");
    Database::Create(foreign, "another password").Execute("CREATE TABLE YearCode (OpeningYear)");
    const auto file = [&](const QString& name, const QByteArray& content) {
        return Write_File(name, content);
    };
    const QString no_year = "does not name one valid financial year";
    const std::pair<QString, QString> faults[] = {
        {folder.filePath("absent.BTB"), "Cannot read"},
        {file("empty.BTB", {}), "empty.BTB is damaged or is not a Corvanel backup. Nothing was changed."},
        {file("letter.BTB", QByteArray(5000, 'x')),
         "letter.BTB cannot be read: it is damaged, is not a Corvanel"},
        {foreign, "another database password"},
        {file("truncated.BTB", good.left(good.size() - 4096)),
         "truncated.BTB is damaged or is not a Corvanel"},
        {file("damaged.BTB", With_Last_Page_Spoilt(good)), "damaged.BTB is damaged or is not a Corvanel"},
        {file("tangled.BTB", Changed("PRAGMA writable_schema = 1; UPDATE sqlite_master SET rootpage ="
                                     " (SELECT rootpage FROM sqlite_master WHERE name = 'Bill')"
                                     " WHERE name = 'BillDetails'")),
         "tangled.BTB is damaged or is not a Corvanel"},
        {General_Database_Path, "no such table: YearCode"},
        {file("none.BTB", Changed("DELETE FROM YearCode")), no_year},
        {file("two.BTB", Changed("INSERT INTO YearCode VALUES ('B', 2025, 2026)")), no_year},
        {file("path.BTB", Changed("UPDATE YearCode SET OpeningYear = '2024/../x'")), no_year},
        {file("gutted.BTB", Changed("DROP TABLE BillDetails")), "no such table: BillDetails"},
        {In_Application_Folder("Data/../Data/Corvanel2024.MDB"), "the data file itself"},
    };
    const QString sound = file("sound.BTB", Changed("DELETE FROM Bill"));
    const QStringList before = Files();

    for (const auto& [chosen, reason] : faults)
        EXPECT_THAT(Restore_From(chosen).last(), AllOf(Has("Error while Restore\nError "), Has(reason),
                                                       Not(Has("restore it from a backup"))));
    On_Full_Disk([&] { EXPECT_THAT(Restore_From(sound), ElementsAre(Has("Cannot write"))); });

    Open_Database().Transaction([&] {
        EXPECT_EQ(Restore_From(sound).last(),
                  Year_Database_Path + " is in use !\nClose all windows and try again");
    });
    Open_Database(In_Application_Folder("Data/./Corvanel2024.MDB")).Transaction([&] {
        EXPECT_EQ(Restore_From(sound).last(), "Data file is opened, So \nPlease Close all Corvanel forms.");
    });
    QProcess other_program;
    other_program.setStandardInputFile(Year_Database_Path);
    other_program.start("sleep", {"600"});
    ASSERT_TRUE(other_program.waitForStarted());
    EXPECT_THAT(Restore_From(sound).last(), Has("held open by another program"));

    EXPECT_EQ(Files(), before);
}

TEST_F(BackupRestore, AFailedBackupSaysWhyAndKeepsTheOlderOne)
{
    Create_Configuration();
    Back_Up_To(backup);
    Auto_Data_Backup();
    Messages();
    Open_Database().Execute("UPDATE Bill SET BillNo = 7 WHERE Code = 1");

    const auto expect_both_fail = [&](const QString& reason) {
        const QStringList before = Files();
        EXPECT_THAT(Back_Up_To(backup),
                    ElementsAre(AllOf(Has("Error while Backup"), Has(reason), Not(Has(".draft")))));
        Auto_Data_Backup();
        EXPECT_THAT(Messages(),
                    ElementsAre(AllOf(Has("Error while Auto Data Backup"), Has(reason), Not(Has(".draft")))));
        EXPECT_EQ(Files(), before);
    };
    const auto expect_both_refused = [&](const QString& by_tools, const QString& at_exit) {
        const QStringList before = Files();
        EXPECT_THAT(Back_Up_To(backup), ElementsAre(by_tools));
        Auto_Data_Backup();
        // After the word that the folder of backups is made anew, on the first day.
        EXPECT_EQ(Messages().last(), at_exit);
        EXPECT_EQ(Files(), before);
    };
    const QStringList before = Files();
    for (const QString& in_use : {Year_Database_Path, General_Database_Path, Path_Of_Year_Database(2025),
                                  In_Application_Folder("Backup/../Data/Temp.MDB"), Configuration_Path()})
        EXPECT_THAT(Back_Up_To(in_use), ElementsAre(Has("is in use by Corvanel")));
    EXPECT_THAT(Back_Up_To(folder.filePath("unplugged/Monday.BTB")), ElementsAre(Has("Cannot create")));
    EXPECT_EQ(Files(), before);

    On_Full_Disk([&] { expect_both_fail("Cannot write"); });

    // Each found by the engine's check of the copy, before any older backup is replaced.
    constexpr qsizetype page = 1024;
    QByteArray zeroed = good;
    zeroed.replace(4 * page, page, QByteArray(page, '\0'));
    QByteArray flipped = good;
    flipped[good.size() / 2 + 17] = static_cast<char>(flipped[good.size() / 2 + 17] ^ 0x08);
    QByteArray swapped = good;
    swapped.replace(3 * page, page, good.mid(4 * page, page))
        .replace(4 * page, page, good.mid(3 * page, page));
    const std::pair<const char*, QByteArray> damaged_years[] = {
        {"a page of zeros", zeroed},
        {"an index on another table's pages",
         Changed(
             "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = "
             "(SELECT rootpage FROM sqlite_master WHERE name = 'TollgateNames') WHERE name = 'Bill_By_Code'")},
        {"a flipped bit", flipped},
        {"two pages in each other's place", swapped},
        {"a spoilt last page", With_Last_Page_Spoilt(good)},
    };
    // In words that say the cure, with no error number; the older backup is said to be kept only where one
    // stood: Tools > Backup chooses its target only after the staging copy, and the exit finds a backup of
    // its name only after a start at the same time of a week before.
    const QString refused = "The year file " + Year_Database_Path + " is damaged, so it was not backed up.";
    const QString cure = "Bring it back from a backup with Tools > Restore.";
    for (const auto& [damage, year] : damaged_years) {
        SCOPED_TRACE(damage);
        Put(Year_Database_Path, year);
        expect_both_refused(refused + ' ' + cure, refused + " The older backup was kept. " + cure);
    }
    // As on the first day, before any backup.
    Delete_Folder(In_Application_Folder("Backup"));
    expect_both_refused(refused + ' ' + cure, refused + ' ' + cure);
    Delete_File(Year_Database_Path);
    expect_both_fail("Corvanel2024.MDB");
}

TEST_F(BackupRestore, EachYearKeepsItsOwnAutomaticBackups)
{
    const QString older = In_Application_Folder("Backup/" + automatic_name);
    Make_Folder(In_Application_Folder("Backup"));
    Rename(Write_File("older", Changed("DELETE FROM Bill WHERE Code > 1")), older);
    const QString next_year = In_Application_Folder("Backup/2025-2026/" + automatic_name);
    Rename(Write_File("next", Changed("UPDATE YearCode SET OpeningYear = 2025; DELETE FROM Bill")),
           Path_Of_Year_Database(2025));

    Auto_Data_Backup();
    Set_Working_Year("B", 2025);
    Auto_Data_Backup();
    EXPECT_THAT(Messages(), ElementsAre(Has(automatic), Has(next_year)));
    EXPECT_EQ(Bills(automatic), "200|200");
    EXPECT_EQ(Bills(next_year), "0|");
    EXPECT_EQ(Bills(older), "1|200");

    Set_Working_Year("A", 2024);
    Open_Database().Execute("DELETE FROM Bill");
    EXPECT_EQ(Restore_From(older).last(), "Restore Over.");
    EXPECT_EQ(Bills(), "1|200");
}

TEST_F(BackupRestore, ABackupCanBeCancelledWithoutLossAndARestoreCannot)
{
    Back_Up_To(backup);
    Auto_Data_Backup();
    Messages();
    Open_Database().Execute("DELETE FROM Bill");
    const QStringList before = Files();

    const QString copying = "Backing up, in MB";
    const std::pair<std::function<void()>, QString> backups[] = {
        {[] { Auto_Data_Backup(); }, copying},
        {[&] { Back_Up_To(backup); }, copying},
        {[&] { Back_Up_To(backup); }, "Preparing, in MB"}};
    for (const auto& [run, caption] : backups) {
        const CancelIn cancel(caption);
        run();
        EXPECT_EQ(cancel.had_cancel, true) << caption.toStdString();
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(Files(), before);
    }

    for (const QString caption : {"Reading, in MB", "Restoring"}) {
        const CancelIn cancel(caption);
        EXPECT_EQ(Restore_From(backup).last(), "Restore Over.");
        EXPECT_EQ(cancel.had_cancel, false) << caption.toStdString();
        EXPECT_EQ(Bills(), "200|200");
    }
}

TEST_F(BackupRestore, TheAutomaticBackupMakesItsFolderAndReplacesItsNamesake)
{
    const QString done = "Auto Data Backup Completed Successfully.\nPath: " + automatic;
    Auto_Data_Backup();
    EXPECT_THAT(Messages(), ElementsAre("Backup path not found, saving to path " +
                                            In_Application_Folder("Backup/2024-2025"),
                                        done));
    Open_Database().Execute("DELETE FROM Bill");
    Auto_Data_Backup();
    EXPECT_THAT(Messages(), ElementsAre(done));
    EXPECT_EQ(Bills(automatic), "0|");

    Delete_Folder(In_Application_Folder("Backup"));
    Put(In_Application_Folder("Backup"), "a file in the way");
    Auto_Data_Backup();
    EXPECT_THAT(Messages(), ElementsAre(_, Has("Cannot create the folder")));

    Year_Database_Path.clear();
    Auto_Data_Backup();
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(BackupRestore, ABackupBeforeAYearEndIsWholeOrNotThere)
{
    const auto back_up = [&] { Back_Up_Before_Year_End(); };
    const auto backup_files = [] {
        return QDir(In_Application_Folder("Backup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    // Fifty files that fit on the nearly full disk; in the second case the seventh does not.
    const QByteArray too_large(8000, 'x');
    for (const bool a_file_fails : {false, true}) {
        std::vector<std::pair<QString, QByteArray>> files;
        for (int number = 1; number <= 50; ++number)
            files.push_back({QString("1_%1.txt").arg(number),
                             a_file_fails && number == 7 ? too_large : QByteArray::number(number)});
        Store_Files({{1, files}});
        On_Full_Disk([&] { EXPECT_THROW(back_up(), Error); });
        EXPECT_THAT(backup_files(), IsEmpty()) << a_file_fails;
    }

    Store_Files({{1, {{"1_1.txt", "one"}}}, {4, {{"4_2.png", "four"}}}});
    back_up();
    EXPECT_THAT(backup_files(),
                ElementsAre("Corvanel2024_before_year_end.BTB", "Corvanel2024_before_year_end_Attachments"));
    EXPECT_EQ(Bills(before_year_end), "200|200");
    EXPECT_THAT(Stored_Files(Attachments_Beside(before_year_end)),
                ElementsAre("1/1_1.txt=one", "4/4_2.png=four"));
}

TEST_F(BackupRestore, ARestoreBringsBackTheFilesBesideItsBackupAsOneChange)
{
    Store_Files({{4, {{"4_1.png", "own 4"}, {"4_2.png", "own 4 again"}}}, {7, {{"7_1.png", "own 7"}}}});
    Back_Up_Before_Year_End();
    // As a year-end leaves the store: the carried bills' files only.
    Store_Files({{4, {{"4_1.png", "own 4"}}}, {7, {{"7_1.png", "late 7 of the year before"}}}});
    const QStringList replaced = Stored_Files();

    Open_Database().Transaction([&] { EXPECT_THAT(Restore_From(before_year_end).last(), Has("is in use")); });
    EXPECT_EQ(Stored_Files(), replaced);
    EXPECT_EQ(Restore_From(before_year_end).last(), "Restore Over.");
    EXPECT_THAT(Stored_Files(), ElementsAre("4/4_1.png=own 4", "4/4_2.png=own 4 again", "7/7_1.png=own 7"));
    EXPECT_FALSE(QFileInfo::exists(AttachmentStore(Open_Database()).Folder() + "/Staged"));
}

// A restore opens nothing of the year that it replaces, so that a year that is lost, damaged or sound comes
// back, and the files beside its backup with it.
TEST_F(BackupRestore, AYearComesBackWithTheFilesBesideItsBackupWhateverBecameOfItsFile)
{
    Store_Files({{4, {{"4_1.png", "own 4"}, {"4_2.png", "own 4 again"}}}, {7, {{"7_1.png", "own 7"}}}});
    Back_Up_Before_Year_End();
    const QStringList backed_up = Stored_Files();

    QByteArray header_spoilt = Read_File(Year_Database_Path);
    header_spoilt.replace(0, 16, QByteArray(16, 'x'));
    const std::pair<const char*, std::function<void()>> years[] = {
        {"missing", [] { Delete_Database(Year_Database_Path); }},
        {"with its header spoilt", [&] { Put(Year_Database_Path, header_spoilt); }},
        {"damaged inside",
         [] { Put(Year_Database_Path, With_Last_Page_Spoilt(Read_File(Year_Database_Path))); }},
        {"sound", [] {}},
    };
    for (const auto& [what, befall] : years) {
        SCOPED_TRACE(what);
        Store_Files({{7, {{"7_1.png", "late 7 of the year before"}}}});
        befall();
        EXPECT_EQ(Restore_From(before_year_end).last(), "Restore Over.");
        EXPECT_EQ(Bills(), "200|200");
        EXPECT_EQ(Stored_Files(), backed_up);
    }
}

// Killed as the restored year takes the year's place, a restore leaves the year and its files as they were or
// as restored, and nothing that the next start does not clear: not even the journal of a year that was cut
// off while it was written, which is played into the old file, never into the restored one.
TEST_F(BackupRestore, ARestoreKilledAsTheYearIsReplacedLeavesTheOldYearOrTheNewWithItsFiles)
{
    Store_Files({{4, {{"4_1.png", "own 4"}, {"4_2.png", "own 4 again"}}}, {7, {{"7_1.png", "own 7"}}}});
    Back_Up_Before_Year_End();
    const QStringList backed_up = Stored_Files();
    const QString staging = AttachmentStore(Open_Database()).Folder() + "/Staged";
    const struct {
        Moment moment;
        bool restored;
    } kills[] = {{Moment::Marked, false}, {Moment::Clearing_The_Way, false}, {Moment::Moved, true}};
    for (const auto& kill : kills) {
        const bool restored = kill.restored;
        SCOPED_TRACE(int(kill.moment));
        Open_Database().Execute("UPDATE Bill SET Remarks = 'late'");
        Store_Files({{7, {{"7_1.png", "late 7 of the year before"}}}});
        const QStringList late = Stored_Files();
        Crash_While_Writing();
        Database::Close_All();
        In_A_Killed_Process([&] {
            Kill_At(kill.moment, staging);
            Restore_From(before_year_end);
        });
        ASSERT_TRUE(QFileInfo(staging).isDir());
        ASSERT_EQ(QFile::exists(In_Application_Folder("Data/Restoring.MDB")), !restored);
        ASSERT_EQ(QFile::exists(Year_Database_Path + "-journal"), !restored);

        Clear_Interrupted_Work();
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(Bills(), restored ? "200|200" : "200|4");
        EXPECT_EQ(Stored_Files(), restored ? backed_up : late);
        EXPECT_FALSE(QFileInfo::exists(staging));
        EXPECT_THAT(QDir(In_Application_Folder("Data")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                    ElementsAre("Corvanel2024.MDB", "General.mdb"));
        EXPECT_TRUE(Is_Database_Sound(Year_Database_Path, Database_Password, No_Progress));
    }
}

// The folder beside a backup gives a restored row its file only when that is the row's own plain file, and a
// file that no row names stays out; a right file that the store holds stays there.
TEST_F(BackupRestore, ARestoreKeepsEachRightFileAndBringsInNoWrongOne)
{
    Open_Database().Execute("UPDATE Bill SET BillNo = Code + 100");
    const auto store_right_files = [&] {
        Store_Files({{9, {{"9_1.png", "scan 9"}, {"9_2.png", "slip 9"}}}});
    };
    store_right_files();
    Back_Up_Before_Year_End();
    const QString beside = Attachments_Beside(before_year_end);
    Make_Folder(beside + "/500");
    Create_Private_File(beside + "/500/500_1.png", "no row names it");
    const QString in_backup = beside + "/9/9_2.png";
    const QString outside = Write_File("outside.png", "outside");
    const std::pair<const char*, std::function<bool()>> kept_beside[] = {
        {"nothing", [] { return true; }},
        {"a symbolic link", [&] { return QFile::link(outside, in_backup); }},
        {"a hard link", [&] { return Make_Hard_Link(outside, in_backup); }},
        {"a pipe",
         [&] { return ::mkfifo(QFile::encodeName(in_backup).constData(), S_IRUSR | S_IWUSR) == 0; }},
        {"a folder", [&] { return QDir().mkdir(in_backup); }},
        {"another file",
         [&] {
             Create_Private_File(in_backup, "another slip");
             return true;
         }},
    };
    const QString lost =
        "Restore Over.\nThe files of these attachments could not be brought back, so their bills "
        "do not open them. Attach them again:\nBill No. 109, row 2: Scan 9_2.png";
    for (const auto& [kept, keep] : kept_beside) {
        SCOPED_TRACE(kept);
        QDir(in_backup).removeRecursively();
        QFile::remove(in_backup);
        ASSERT_TRUE(keep());

        store_right_files();
        EXPECT_EQ(Restore_From(before_year_end).last(), "Restore Over.");
        EXPECT_THAT(Stored_Files(), ElementsAre("9/9_1.png=scan 9", "9/9_2.png=slip 9"));

        Put_Into_Store(9, "9_2.png", "another bill's slip");
        EXPECT_EQ(Restore_From(before_year_end).last(), lost);
        EXPECT_THAT(Stored_Files(), ElementsAre("9/9_1.png=scan 9"));
        EXPECT_EQ(Read_File(outside), "outside");
    }
}

// A backup of the release before seals has rows without them. Restored without the files beside it, a row
// takes the file that the store holds under its name only when that file was stored before the backup was
// made: a file stored later, as a year-end stores another year's bill's file, is not opened as its own.
TEST_F(BackupRestore, ARowFromBeforeSealsOpensNoFileStoredAfterItsBackup)
{
    Open_Database().Execute("UPDATE Bill SET BillNo = Code + 100");
    Store_Files({{60, {{"60_1.png", "scan 60"}}}, {61, {{"61_1.png", "scan 61"}}}});
    const QString older = Write_File(
        "older.BTB", Changed("DROP TABLE Attachment_Commit;"
                             "CREATE TABLE Older (ParentCode INTEGER, RefName TEXT COLLATE NOCASE,"
                             " FileName TEXT COLLATE NOCASE);"
                             "INSERT INTO Older SELECT ParentCode, RefName, FileName FROM Bill_Attachments;"
                             "DROP TABLE Bill_Attachments; ALTER TABLE Older RENAME TO Bill_Attachments",
                             Read_File(Year_Database_Path)));
    // Made when the one bill's file was stored, before the other's.
    const QDateTime made = QDateTime::currentDateTime();
    while (QDateTime::currentDateTime() <= made) {
    }
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && file.setFileTime(made, QFileDevice::FileModificationTime));
    file.close();
    Put_Into_Store(60, "60_1.png", "scan X");

    const QStringList restored = {"60|unproven", "61|" + Seal_Of(Write_File("scan", "scan 61"))};
    EXPECT_EQ(
        Restore_From(older).last(),
        "Restore Over.\nThe files of these attachments could not be brought back, so their bills do not "
        "open them. Attach them again:\nBill No. 160, row 1: Scan 60_1.png");
    EXPECT_EQ(Lines("SELECT ParentCode, Seal FROM Bill_Attachments ORDER BY ParentCode"), restored);
    const AttachmentStore store(Open_Database());
    EXPECT_THAT([&] { Check_Seal(Open_Database(), 60, "60_1.png", store.Locate(60, "60_1.png")); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("stored after the backup")));
    Check_Seal(Open_Database(), 61, "61_1.png", store.Locate(61, "61_1.png"));

    // Nor does the next start take the file for its own.
    EXPECT_TRUE(Update_Database_Changes());
    EXPECT_EQ(Lines("SELECT ParentCode, Seal FROM Bill_Attachments ORDER BY ParentCode"), restored);
}

// The restore's dialog is up before the first attached file is read, and counts the rows' files as they are
// read and copied. The data file then takes the year's place as it was checked when it was read: it is not
// copied again.
TEST_F(BackupRestore, ARestoreCountsTheAttachedFilesInItsProgressAndCopiesTheDataFileOnce)
{
    Store_Files({{4, {{"4_1.png", "own 4"}, {"4_2.png", "own 4 again"}}}, {7, {{"7_1.png", "own 7"}}}});
    Back_Up_Before_Year_End();
    const QString staging = AttachmentStore(Open_Database()).Folder() + "/Staged";
    QStringList seen;
    std::optional<FileIdentity> read;
    QTimer watch;
    watch.callOnTimeout([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window);
                dialog && dialog->windowTitle().startsWith("Restoring") && dialog->maximum() > 0) {
                watch.stop();
                seen << dialog->labelText() + (QFileInfo::exists(staging) ? ", staging" : "");
                read = Identify_File(In_Application_Folder("Data/Restoring.MDB"));
            }
    });
    watch.start(0);
    EXPECT_EQ(Restore_From(before_year_end).last(), "Restore Over.");
    EXPECT_THAT(seen, ElementsAre("Restoring, in files: 0 of 6"));
    ASSERT_TRUE(read);
    EXPECT_EQ(Identify_File(Year_Database_Path), read);
}

// What is typed while the backup is read is dropped while the reading's dialog lives, and would answer the
// question that follows once it is gone. So nothing is read between the two.
TEST_F(BackupRestore, NothingIsReadBetweenTheReadingAndItsQuestion)
{
    Back_Up_To(backup);
    const QString staged = In_Application_Folder("Data/Restoring.MDB");
    QTimer watch;
    watch.callOnTimeout([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window);
                dialog && dialog->windowTitle() == "Reading, in MB") {
                watch.stop();
                QObject::connect(dialog, &QObject::destroyed, [&] {
                    Database::Close(staged);
                    Delete_File(staged);
                });
            }
    });
    watch.start(0);
    desktop.answers = {true, false};
    EXPECT_THAT(Restore_From(backup), ElementsAre(Has("Proceed with Restore operation ?")));
}

} // namespace
} // namespace corvanel
