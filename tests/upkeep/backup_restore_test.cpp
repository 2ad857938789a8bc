#include "data/attachment_store.h"
#include "data/configuration.h"
#include "data/working_year.h"
#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/data_test.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/backup_restore.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <sys/resource.h>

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

// No file can grow beyond a few pages while `work` runs.
void On_Full_Disk(const std::function<void()>& work)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{4096, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
    work();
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

    // The working year as it would be after `sql`.
    QByteArray Changed(const QString& sql) const
    {
        const QString path = Write_File("changed", good);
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

    // Gives each bill exactly these files, each holding the text given for it.
    void Store_Files(const std::map<qint64, std::vector<std::pair<QString, QByteArray>>>& bills) const
    {
        AttachmentStore::FilesByBill files;
        for (const auto& [bill_code, of_bill] : bills)
            for (const auto& [name, content] : of_bill)
                files[bill_code].push_back({Write_File(name, content), name});
        AttachmentStore(Open_Database())
            .Replace_All(
                files, [] {}, [] {});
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
        EXPECT_THAT(Back_Up_To(backup), ElementsAre(AllOf(Has("Error while Backup"), Has(reason))));
        Auto_Data_Backup();
        EXPECT_THAT(Messages(), ElementsAre(AllOf(Has("Error while Auto Data Backup"), Has(reason))));
        EXPECT_EQ(Files(), before);
    };
    // A damaged year is refused in words that say the cure, with no error number.
    const auto expect_both_refused = [&](const QString& refusal) {
        const QStringList before = Files();
        EXPECT_THAT(Back_Up_To(backup), ElementsAre(refusal));
        Auto_Data_Backup();
        EXPECT_THAT(Messages(), ElementsAre(refusal));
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
    for (const auto& [damage, year] : damaged_years) {
        SCOPED_TRACE(damage);
        Put(Year_Database_Path, year);
        expect_both_refused("The year file " + Year_Database_Path +
                            " is damaged, so it was not backed up. The older backup was kept. Bring it back "
                            "from a backup with Tools > Restore.");
    }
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

    for (const QString caption : {"Reading, in MB", "Restoring, in MB"}) {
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
    EXPECT_THAT(
        Messages(),
        ElementsAre("Backup path not found, saving to path " + In_Application_Folder("Backup"), done));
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
    const QString before_year_end = In_Application_Folder("Backup/Corvanel2024_before_year_end.BTB");
    const auto back_up = [&] {
        Back_Up_With_Attachments(Open_Database(), before_year_end, [&] {
            Copy_Database(Year_Database_Path, before_year_end, Database_Password);
        });
    };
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
    const QString before_year_end = In_Application_Folder("Backup/Corvanel2024_before_year_end.BTB");
    Store_Files({{4, {{"4_1.png", "own 4"}, {"4_2.png", "own 4 again"}}}, {7, {{"7_1.png", "own 7"}}}});
    Back_Up_With_Attachments(Open_Database(), before_year_end,
                             [&] { Copy_Database(Year_Database_Path, before_year_end, Database_Password); });
    // As a year-end leaves the store: the carried bills' files only.
    Store_Files({{4, {{"4_1.png", "own 4"}}}, {7, {{"7_1.png", "late 7 of the year before"}}}});
    const QStringList replaced = Stored_Files();

    Open_Database().Transaction([&] { EXPECT_THAT(Restore_From(before_year_end).last(), Has("is in use")); });
    EXPECT_EQ(Stored_Files(), replaced);
    EXPECT_EQ(Restore_From(before_year_end).last(), "Restore Over.");
    EXPECT_THAT(Stored_Files(), ElementsAre("4/4_1.png=own 4", "4/4_2.png=own 4 again", "7/7_1.png=own 7"));
    EXPECT_FALSE(QFileInfo::exists(AttachmentStore(Open_Database()).Folder() + "/Staged"));
}

} // namespace
} // namespace corvanel
