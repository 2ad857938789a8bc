/*
 * Runs the steps of the program's start against real files: the choice of the working year, the
 * check of the general database, the clearing of interrupted work, the general settings and the
 * upgrade of old layouts. The clearing tests list a folder tree, leave behind what a killed
 * operation would, clear, and compare the lists. Results reach the tests through globals such as
 * Current_Year_Code and General_Settings, and through Messages(), which empties on reading, so a
 * check sees only what was said since the last one.
 */
#include "data/attachment_store.h"
#include "data/general_settings.h"
#include "data/interrupted_work.h"
#include "data/schema_upgrade.h"
#include "data/users.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "support/data_test.h"
#include "support/killed_process.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>

#include <QScopeGuard>

#include <sys/stat.h>

namespace corvanel {
namespace {

using testing::Not;

using StartUp = DataTest;

TEST_F(StartUp, WorksInTheLatestYearEvenWhenItsFileIsMissing)
{
    Add_Rows("FirmDetails", "FirmName", {"Kaveri Carriers"});
    EXPECT_TRUE(Set_Basic_Values());
    EXPECT_EQ(Firm_Name, "Kaveri Carriers");

    // The year is chosen by OpeningYear, not by order of entry: B with 2025 wins although C with
    // 2023 is added after it.
    Add_Rows("FinancialYear", "YearCode, OpeningYear", {"B|2025", "C|2023"}, Open_General_Database());
    EXPECT_TRUE(Set_Basic_Values());
    EXPECT_THAT(Messages(), ElementsAre(AllOf(Has("financial year 2025 - 2026 cannot be opened"),
                                              Has("Corvanel2025.MDB is missing"), Has("Tools > Restore"))));
    EXPECT_EQ(Verdict_Of(Year_Database_Path), Verdict::Damaged);
    // The working year moves on although its file cannot be opened. The dates follow from the
    // opening year, 2025 giving 01/04/2025 to 31/03/2026, while the firm's name must be emptied
    // rather than stay Kaveri Carriers from the year before.
    EXPECT_THAT((QStringList{Current_Year_Code, Opening_Date, Closing_Date, Firm_Name}),
                ElementsAre("B", "01/04/2025", "31/03/2026", ""));
    EXPECT_EQ(Get_Setting("Academic Year", "ClosingDate"), "31/03/2026");

    // Three calls follow, yet one message in all: with no year to work in, the user is told once.
    Open_General_Database().Execute("DELETE FROM FinancialYear");
    EXPECT_FALSE(Set_Basic_Values());
    EXPECT_FALSE(Is_Alert_Due());
    EXPECT_FALSE(Is_Financial_Year_Set());
    EXPECT_THAT(Messages(), ElementsAre("Create Financial year"));
}

TEST_F(StartUp, ALostGeneralDatabaseIsNamedWithItsCure)
{
    const QByteArray good = Read_File(General_Database_Path);
    QByteArray spoilt = good;
    // Inverting a byte changes it whatever it held, so the damage is certain without knowing the
    // file's content.
    spoilt[100] = static_cast<char>(~spoilt[100]);
    // Damage within, where the header still opens.
    QByteArray spoilt_within = good;
    spoilt_within[good.size() - 100] = static_cast<char>(~spoilt_within[good.size() - 100]);
    // No value means no file, and an empty array means a file of zero bytes. The two must be told
    // apart, the first as missing and the second as damaged.
    const std::pair<std::optional<QByteArray>, QString> cases[] = {
        {{}, "General.mdb is missing."},
        {spoilt, "General.mdb cannot be read"},
        {QByteArray(), "General.mdb is damaged."},
        {spoilt_within, "General.mdb is damaged."}};
    for (const auto& [content, fault] : cases) {
        // A connection left open would go on using the deleted file, so all are closed before the
        // file is replaced.
        Database::Close_All();
        Delete_File(General_Database_Path);
        if (content)
            Create_Private_File(General_Database_Path, *content);
        EXPECT_FALSE(Set_Basic_Values());
        EXPECT_FALSE(General_File_Opened_At_Start());
        const QStringList said = Messages();
        EXPECT_THAT(
            said, ElementsAre(AllOf(Has("Corvanel cannot start without its general data, and closes now.\n"),
                                    Has(fault), Has("Backups do not hold this file"), Has("corvanel-prepare"),
                                    Not(Has("restore it from a backup")))));
        // A missing file has nothing to keep.
        EXPECT_EQ(said.value(0).contains("keeps this file under another name"), content.has_value())
            << fault.toStdString();
    }

    // The answer has to follow the latest start: after four failures, the good bytes put back must
    // turn it to true again.
    Database::Close_All();
    Delete_File(General_Database_Path);
    Create_Private_File(General_Database_Path, good);
    EXPECT_TRUE(Set_Basic_Values());
    EXPECT_TRUE(General_File_Opened_At_Start());
}

TEST_F(StartUp, FinishesOrRemovesWhatAKilledOperationLeftAndNothingElse)
{
    const QString attachments = Attachments_Path + "/Corvanel2024";
    const auto put = [](const QString& path, const QByteArray& content) {
        Make_Folder(QFileInfo(path).absolutePath());
        Create_Private_File(path, content);
    };
    // Each file and its content; the databases by name alone.
    const auto everything = [] {
        // A file under 100 bytes is listed as name=content, so a changed content shows as well as
        // a file that came or went. A larger one gives its name alone.
        QStringList files;
        for (QDirIterator file(Application_Folder, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();) {
            const QString path = file.next();
            const QString name = QDir(Application_Folder).relativeFilePath(path);
            if (!name.startsWith("Reports/") && !name.startsWith("Misc/"))
                files << name + (QFileInfo(path).size() < 100 ? '=' + Read_File(path) : QString());
        }
        // QDirIterator promises no order, so the lists are sorted before they are compared.
        files.sort();
        return files;
    };

    AttachmentStore(Open_Database()).Replace({{7, {{Write_File("picked", "stored"), "7_1.txt"}}}}, [] {});
    const QStringList before = everything();
    const QString token = Line_Of("SELECT Token FROM Attachment_Commit");
    // Staged files under the token in Attachment_Commit belong to a change that was committed, so
    // 8_1.txt must move into its bill's folder. Those under 1234 match no commit and must go.
    put(attachments + "/Staged/" + token + "/8/8_1.txt", "committed");
    put(attachments + "/Staged/1234/9/9_1.txt", "never committed");
    for (const char* name : {"Restoring.MDB", "Temp.MDB", "Temp.MDB.draft", "Corvanel2024.MDB.draft",
                             "Corvanel2024.MDB.draft-journal", "General.mdb.draft", "Restoring.MDB-journal"})
        put(In_Application_Folder("Data/") + name, "left");
    QStringList kept;
    // Near misses that must all stay: similar names with another ending or in another folder,
    // drafts with sixteen hex digits that no note tells of, and staged files outside the current
    // year's folder.
    for (const char* name :
         {"Data/Notes.draft", "Data/Corvanel2024.MDB.old", "Data/Temp.MDB.copy", "Backup/Temp.MDB",
          "Backup/Monday.BTB.draft", "Backup/2024-2025/Monday_0235PM.BTB.0123456789abcdef.draft",
          "Data/Corvanel2026.MDB.0123456789abcdef.draft", "Data/General.mdb.0123456789abcdef.draft-journal",
          "Attachments/Staged/1/1.txt", "Attachments/Corvanel2019/Staged/55/1/1_1.txt"}) {
        put(In_Application_Folder(name), "the user's");
        kept << QString(name) + "=the user's";
    }

    Clear_Interrupted_Work();
    QStringList expected = before + kept;
    expected << "Attachments/Corvanel2024/8/8_1.txt=committed";
    expected.sort();
    // Comparing the whole list catches both faults at once: a leftover that stayed and a user's
    // file that went.
    EXPECT_EQ(everything(), expected);
    EXPECT_THAT(Messages(), IsEmpty());
}

// A note in the form of the program's own, for a draft of `kind` with this node on its disk.
QByteArray Forged_Note(const QByteArray& kind, ino_t node, const QString& folder, const QString& target)
{
    // Each field ends in a zero byte, the last one too. A path can hold any byte but that one, so
    // the fields cannot run into each other.
    QByteArray note;
    for (const QByteArray& field : {QByteArray("Corvanel draft"), kind, QByteArray::number(quint64(node)),
                                    QFile::encodeName(folder), QFile::encodeName(target)})
        note += field + '\0';
    return note;
}

ino_t Node_Of(const QString& path)
{
    // lstat looks at a link itself. The draft of Gone.pdf points nowhere, so following it would
    // fail instead of giving the link's own node.
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_ino;
}

// Every note below is none of the program's: each is set aside once, the real drafts beside them go, and
// nothing else does.
TEST_F(StartUp, RemovesOnlyTheDraftsThatItNotedItselfWhateverANoteSays)
{
    const QString documents = folder.filePath("Documents");
    const QString drafts = In_Application_Folder("Data/Drafts");
    const QString data_draft = In_Application_Folder("Data/Corvanel2026.MDB.0123456789abcdef.draft");
    Make_Folder(documents + "/adir");
    // A folder with a draft's name, as the link to nowhere below is a link with one: neither is a
    // regular file, and both must stay.
    Make_Folder(documents + "/Folder.0123456789abcdef.draft");
    Make_Folder(drafts);
    Make_Folder(In_Application_Folder("Backup"));
    for (const QString name : {"Bills.pdf", "Bills.pdf-journal", "adir/1.txt",
                               "Bills.pdf.0123456789abcdef.draft", "Folder.0123456789abcdef.draft/1.txt"})
        Create_Private_File(documents + '/' + name, "the user's");
    Create_Private_File(data_draft, "the user's");
    QFile::link(folder.filePath("nowhere"), documents + "/Gone.pdf.0123456789abcdef.draft");
    // Each entry but the notes, with the content of a small file and where a link leads.
    const auto everything = [&] {
        // QDir::System is needed for links that lead nowhere, which Qt leaves out otherwise. The
        // folder of the notes is skipped because clearing changes it on purpose; it is checked by
        // itself at the end.
        QStringList entries;
        for (QDirIterator entry(folder.path(),
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             entry.hasNext();) {
            const QFileInfo info(entry.next());
            const QString name = QDir(folder.path()).relativeFilePath(info.filePath());
            if (name.startsWith("home/Data/Drafts") || name.startsWith("home/Reports/") ||
                name.startsWith("home/Misc/"))
                continue;
            entries << name + (info.isSymLink()                     ? "->" + info.symLinkTarget()
                               : info.isFile() && info.size() < 100 ? '=' + Read_File(info.filePath())
                                                                    : QString());
        }
        entries.sort();
        return entries;
    };
    const QStringList before = everything();

    // Dying inside the callback leaves a filled draft, before Report.pdf itself is put in place.
    In_A_Killed_Process([&] {
        Replace_File(documents + "/Report.pdf", [](const QString& draft) {
            Copy_Into_Draft(Year_Database_Path, draft);
            Die();
        });
    });
    In_A_Killed_Process([&] {
        Copy_Database(Year_Database_Path, In_Application_Folder("Backup/Monday.BTB"), Database_Password, {},
                      [](int, int) -> bool { Die(); });
    });
    Create_Private_File(In_Application_Folder("Data/Temp.MDB"), "left");
    // Two drafts and Temp.MDB make three. Had the kills left nothing behind, the comparison after
    // the clearing would pass without proving anything.
    ASSERT_EQ(everything().size(), before.size() + 3);

    // The first seven hold a bare path: absolute, relative, through "..", to a database, to a
    // folder, overlong, or to a user's file with a draft's name. The last three have the right
    // form, but one gives a node that is not the draft's, and two give the true node of a folder
    // and of a link. Going by name, path or node alone would delete something that has to stay.
    const std::pair<QString, QByteArray> notes[] = {
        {"Bills.pdf", QFile::encodeName(documents + "/Bills.pdf")},
        {"Bills.pdf-journal", "Documents/Bills.pdf-journal"},
        {"General.mdb", QFile::encodeName(drafts + "/../General.mdb")},
        {"Corvanel2024.MDB", QFile::encodeName(Year_Database_Path)},
        {"adir", QFile::encodeName(documents + "/adir")},
        {"Long.pdf", '/' + QByteArray(5000, 'x') + "/Long.pdf"},
        {"Corvanel2026.MDB.0123456789abcdef.draft", QFile::encodeName(data_draft)},
        {"Bills.pdf.0123456789abcdef.draft", Forged_Note("file", 1, documents, "Bills.pdf")},
        {"Folder.0123456789abcdef.draft",
         Forged_Note("file", Node_Of(documents + "/Folder.0123456789abcdef.draft"), documents, "Folder")},
        {"Gone.pdf.0123456789abcdef.draft",
         Forged_Note("file", Node_Of(documents + "/Gone.pdf.0123456789abcdef.draft"), documents, "Gone.pdf")},
    };
    QStringList set_aside;
    for (const auto& [name, content] : notes) {
        Create_Private_File(drafts + '/' + name, content);
        set_aside << name;
    }
    // Opening a pipe for reading normally waits for a writer, so a start that simply opened each
    // note would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(drafts + "/Pipe.pdf").constData(), S_IRUSR | S_IWUSR), 0);
    QFile::link(folder.filePath("nowhere"), drafts + "/Lost.pdf");
    set_aside << "Pipe.pdf"
              << "Lost.pdf";

    // A relative path would lead from here.
    const QString working_folder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The working folder belongs to the whole process, so it is put back however the test ends, or
    // later tests would run from this one's folder.
    const auto go_back = qScopeGuard([&] { QDir::setCurrent(working_folder); });
    // The second start finds the notes already set aside and must neither move them again nor say
    // anything.
    for (int start = 0; start < 2; ++start) {
        Clear_Interrupted_Work();
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(everything(), before);
        EXPECT_THAT(QDir(drafts).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                    ElementsAre("Set aside"));
        EXPECT_THAT(
            QDir(drafts + "/Set aside").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            testing::UnorderedElementsAreArray(set_aside));
    }
}

TEST_F(StartUp, RemovesTheDraftsOfAKilledBackupOrReportWhereverTheyLieAndPlaysAYearsJournal)
{
    // 300 rows of some 300 bytes come to about 90 kB, far more than the one page of cache that the
    // killed update gets below.
    Add_Rows("Bill", "Code, Remarks", QStringList(300, "1|" + QString(300, 'x')));
    // The word 'torn' sorts before a run of x, so min(Remarks) shows it even if a single row of
    // the 300 stayed changed.
    const QString bills = "SELECT count(*), min(Remarks) FROM Bill";
    const QString before = Line_Of(bills);
    Database::Close_All();
    const QString documents = folder.filePath("Documents");
    Make_Folder(documents);
    const QString users_draft = Write_File("Documents/Bills.pdf.draft", "the user's");
    const auto files = [](const QString& in) {
        QStringList names;
        for (QDirIterator file(in, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();)
            names << QDir(in).relativeFilePath(file.next());
        names.sort();
        return names;
    };
    const QStringList installed = files(Application_Folder);

    // One backup lies directly in Backup and one in a folder below it, since drafts must be found
    // in either place.
    for (const QString& backup : {In_Application_Folder("Backup/Monday.BTB"),
                                  In_Application_Folder("Backup/2024-2025/Monday_0235PM.BTB")})
        In_A_Killed_Process([&] {
            Make_Folder(QFileInfo(backup).absolutePath());
            Copy_Database(Year_Database_Path, backup, Database_Password, {}, [](int, int) {
                Die();
                return true;
            });
        });
    In_A_Killed_Process([&] {
        Replace_File(documents + "/Bills.pdf", [](const QString& draft) {
            Copy_Into_Draft(Year_Database_Path, draft);
            Die();
        });
    });
    // A year-end killed while it wrote into a year's file.
    In_A_Killed_Process([&] {
        // With a cache of one page SQLite has to write changed pages into the file before any
        // commit, after saving the old ones in the journal. The kill thus leaves a half-changed
        // file that only the journal can restore. With a larger cache the changes might have died
        // in memory, and the file would never have been touched.
        Open_Database().Execute_Script("PRAGMA cache_size = 1; BEGIN; UPDATE Bill SET Remarks = 'torn'");
        Die();
    });
    ASSERT_TRUE(QFile::exists(Year_Database_Path + "-journal"));
    // The two backup drafts and the journal make three, so this asks for more than those, such as
    // the notes of the drafts.
    ASSERT_GT(files(Application_Folder).size(), installed.size() + 3);
    ASSERT_EQ(files(documents).size(), 2);

    Clear_Interrupted_Work();
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(files(Application_Folder), installed);
    EXPECT_THAT(files(documents), ElementsAre("Bills.pdf.draft"));
    EXPECT_EQ(Read_File(users_draft), "the user's");
    // Reading the rows again shows that the journal was played back and not merely deleted:
    // without it the list of files would be right and the year still torn.
    EXPECT_EQ(Line_Of(bills), before);
}

TEST_F(StartUp, GeneralSettingsAreStoredWholeOrNotAtAll)
{
    const Database general = Open_General_Database();
    Set_General_Settings();
    EXPECT_EQ(Line_Of("SELECT * FROM GeneralSettings", general),
              "Date|0|0|0|doc,docx,rtf,txt|rundll32.exe shimgvw.dll,ImageView_Fullscreen|||||");

    // Each value differs from the default, and the quote in O'Brien would end an SQL string too
    // soon if the path were pasted into the statement as it is.
    const GeneralSettings saved{.BackupType = "Day",
                                .IsLetterHead = true,
                                .Halting_StandardHours = 3,
                                .Halting_RatePerHour = Rs("12.5"),
                                .Path_Default_Browse = "/srv/O'Brien [1]"};
    General_Settings = saved;
    EXPECT_TRUE(Update_General_Settings());
    // Emptied, so that the settings found at the end can come from the database alone. The failing
    // update tries to store these empty ones, and whatever it did before its insert must be undone
    // for the saved row to survive.
    General_Settings = {};
    Fail_On("INSERT ON GeneralSettings", general);
    EXPECT_FALSE(Update_General_Settings());
    EXPECT_THAT(Messages(), ElementsAre(Has("Update_General_Settings")));
    Set_General_Settings();
    EXPECT_EQ(General_Settings, saved);
}

// Puts a year's file of an old layout in place of the current one, with a few rows whose new
// columns the upgrade has to fill. The general database loses its GeneralSettings table, so there
// is work to do in both files.
class Upgrade : public DataTest {
protected:
    Upgrade()
    {
        Delete_File(Year_Database_Path);
        Database::Create(Year_Database_Path, Database_Password).Execute_Script(R"(
            CREATE TABLE VehicleRegNo (Code INTEGER);
            CREATE TABLE RouteDetails (Code INTEGER);
            CREATE TABLE Bill (BillNo INTEGER, PeriodFrom DATE, PeriodTo DATE, VehicleRegNoCode INTEGER,
                               DestinationCode INTEGER, Code INTEGER, TotalKms INTEGER, TotalAmount CURRENCY,
                               Cancelled BOOLEAN);
            CREATE TABLE Receipt (BillCode INTEGER, TDS CURRENCY, OtherCharges CURRENCY, TotalAmount CURRENCY,
                                  Remarks TEXT);
            CREATE TABLE BillDetails (ExcessMilk INTEGER, ExcessLoadAmount CURRENCY);
            CREATE TABLE PayModeDetails (PayModeCode INTEGER, PeriodFrom DATE);
            PRAGMA user_version = 77;)");
        Open_General_Database().Execute("DROP TABLE GeneralSettings");
        Add_Rows("VehicleRegNo", "Code", {"1"});
        Add_Rows("RouteDetails", "Code", {"1"});
        Add_Rows("Bill", "Code, TotalAmount", {"1|1100.5"});
        Add_Rows("BillDetails", "ExcessMilk, ExcessLoadAmount", {"160|100", "40|0"});
    }

    static void Expect_Current_Layout()
    {
        EXPECT_EQ(Line_Of("SELECT * FROM VehicleRegNo"), "1|0|0");
        EXPECT_EQ(Line_Of("SELECT RatePerKG, Default_Rate_Type FROM RouteDetails"), "0|Rate/Km");
        // The second column starts at 0, while the third takes over the bill's total of 1100.5.
        // Were it to start at 0 too, old bills would lose their amount there.
        EXPECT_EQ(
            Line_Of(
                "SELECT TotalAmount, Total_Bill_Tollgate_Amount, Total_Bill_BillTollgate_Amount FROM Bill"),
            "1100.5|0|1100.5");
        EXPECT_THAT(Lines("SELECT name FROM sqlite_master WHERE name IN"
                          " ('Bill_For_List', 'Bill_For_Vehicle_Summary', 'Receipt_For_Bill_Details',"
                          " 'PayModeDetails_In_Period_Order') ORDER BY name"),
                    ElementsAre("Bill_For_List", "Bill_For_Vehicle_Summary", "PayModeDetails_In_Period_Order",
                                "Receipt_For_Bill_Details"));
        // The fourth column takes over the milk figure of 160 in the row that has an excess amount
        // of 100, but stays 0 in the row with 40 and no amount.
        EXPECT_THAT(Lines("SELECT * FROM BillDetails"),
                    ElementsAre("160|100|0|160|0|Rate/Km|0", "40|0|0|0|0|Rate/Km|0"));
        EXPECT_TRUE(Is_Field_Exists("RouteDetails_Tollgate", "tollgatecode"));
        EXPECT_TRUE(Is_Field_Exists("Bill_Attachments", "RefName"));
        // The attachment store's last token, carried out of the header.
        EXPECT_EQ(Line_Of("SELECT * FROM Attachment_Commit") + ' ' + Line_Of("PRAGMA user_version"), "77 0");
        EXPECT_EQ(Open_General_Database().Columns_Of("GeneralSettings").size(), 11);
    }
};

TEST_F(Upgrade, BringsAnOldFileUpToDateOnce)
{
    EXPECT_TRUE(Update_Database_Changes());
    Expect_Current_Layout();

    // Nor does a file that is up to date have anything written into it, so that the start need not wait
    // for the check of the year.
    const QByteArray upgraded = Read_File(Year_Database_Path);
    QStringList written;
    Set_Write_Gate([&](const QString& path) { written << path; });
    // The gate holds a reference to the local list, so it must be taken away before the list is
    // gone, or a later write would use a dead object.
    const auto open_gate = qScopeGuard([] { Set_Write_Gate({}); });
    EXPECT_TRUE(Update_Database_Changes());
    EXPECT_THAT(written, IsEmpty());
    // The gate tells only of writes that pass through it; comparing the bytes catches any other.
    EXPECT_EQ(Read_File(Year_Database_Path), upgraded);
}

TEST_F(Upgrade, AnInterruptedStepIsDoneAgainNextTime)
{
    Fail_On("UPDATE ON RouteDetails");
    EXPECT_FALSE(Update_Database_Changes());
    EXPECT_THAT(Messages(), ElementsAre(Has("Query: UPDATE RouteDetails Set RatePerKg = 0")));
    // The new column must go together with the failed UPDATE that was to fill it. Left behind, it
    // would make the step look done, and its values would be missing for good.
    EXPECT_FALSE(Is_Field_Exists("RouteDetails", "RatePerKg"));

    Stop_Failing();
    EXPECT_TRUE(Update_Database_Changes());
    Expect_Current_Layout();
}

TEST(UserNames, AreEncodedReversiblyWithinTheCodePage)
{
    for (const QString name : {"ADMIN", "a b~}|", "José €", "\"quoted\""}) {
        EXPECT_NE(Encode_Text(name), name);
        // Spaces at the ends are dropped on the way, while the one inside "a b~}|" has to come
        // back.
        EXPECT_EQ(Decode_Text(Encode_Text(' ' + name + ' ')), name);
    }
    // Characters that cannot make the way there and back are left out, not replaced by others:
    // both ÿ and ಹ vanish, and "ab" remains.
    EXPECT_EQ(Decode_Text(Encode_Text("aÿಹb")), "ab");
}

} // namespace
} // namespace corvanel
