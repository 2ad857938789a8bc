/*
 * Works the windows that create, show, delete and close financial years, then compares the
 * databases, attached files and messages that result. The first fixture opens a main window, and
 * its helpers run a toolbar entry, do some work inside its dialog and hand back the messages. The
 * year-end tests create 2025, fill the working year 2024 with `Add_Business` and carry one into
 * the other, through the window or by calling the engine directly. Contents are compared as lines
 * of text, so a lost, added or changed row shows up. The last tests go through the login and the
 * closing of the program, where the daily backup is made.
 */
#include "bills/bill_tables.h"
#include "common/workspace.h"
#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "data/financial_years.h"
#include "data/working_year.h"
#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/clerk.h"
#include "support/data_test.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/year_end.h"

#include <QDir>
#include <QDirIterator>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <numeric>

namespace corvanel {
namespace {

using testing::_;
using testing::IsSupersetOf;
using testing::Not;

const QString completed = "Year End Process Completed Successfully";
const QString file_missing = "Database file is missing. Please restore the database file.";

// Each table that the year-end process fills, with the rows of `Add_Business` that it must carry.
const std::pair<QString, QString> carried[] = {
    {"AlertSettings", "1"},
    {"DestinationDetails", "1"},
    {"FirmDetails", "1"},
    {"RouteDetails", "1"},
    {"VehicleRegNo", "1"},
    {"VehicleTypes", "1"},
    {"TollgateNames", "1"},
    {"RouteDetails_Tollgate", "1"},
    {"Bill", "Code IN (1, 4)"},
    {"BillDetails", "BillCode IN (1, 4)"},
    {"TollgateDetails", "BillCode IN (1, 4)"},
    {"HaltingDetails", "BillCode IN (1, 4)"},
    {"OtherDetails", "BillCode IN (1, 4)"},
    {"Bill_Attachments", "ParentCode IN (1, 4)"},
    {"Receipt", "Code = 2"},
};

// Holds a shown main window for each test. Helpers that take no year work on the current working
// database, while those that take a `Database` can look at either year.
class FinancialYears : public DataTest {
protected:
    FinancialYears()
    {
        main_window.show();
        main_window.activateWindow();
        Settle();
    }

    // The check runs in the destructor, so it covers every test of the fixture without being
    // repeated in them.
    ~FinancialYears() override { EXPECT_THAT(Take_Missed_Dialogs(), IsEmpty()); }

    // Runs a toolbar entry, works in its dialog and returns the messages.
    QStringList In(const QString& command, const QString& dialog, const std::function<void()>& work)
    {
        // Viewing the years asks for no password, while the other entries used here do. The work
        // for each dialog is handed over before the command runs, in the order in which the
        // dialogs open.
        if (command != "Financial Year - View")
            In_Dialog("frmPassword", [] { Type(Database_Password + "{Enter}"); });
        In_Dialog(dialog, work);
        Run_Toolbar_Command(command);
        Settle();
        return Messages();
    }
    QStringList In_Entry(const std::function<void()>& work)
    {
        return In("Financial Year - Edit", "frmFinancialYearEntry", work);
    }
    QStringList In_View(const std::function<void()>& work)
    {
        return In("Financial Year - View", "frmFinancialYearView", work);
    }
    // Returns what the clerk was told, which on success is the question "Save Financial Year ?"
    // followed by "Financial Year is Created". A refusal is found in the last message.
    QStringList Create(const QString& year)
    {
        return In_Entry([&] { Type("{Alt+N}" + year + "{Alt+S}"); });
    }
    QStringList Year_End()
    {
        return In("Year End Process", "frmYearEndProcess", [] { Type("{Alt+U}"); });
    }

    // Compares whole rows of the next year with the chosen rows of the working year. Since the
    // next year's side has no condition, a row left over there fails the check as surely as one
    // that was not carried: a Bill 9 would stand out, as just 1 and 4 are expected.
    static void Expect_Carried_Into(const Database& next)
    {
        for (const auto& [table, rows] : carried)
            EXPECT_EQ(Lines("SELECT * FROM " + table, next),
                      Lines("SELECT * FROM " + table + " WHERE " + rows))
                << table.toStdString();
    }

    static QStringList Years() { return Lines("SELECT * FROM FinancialYear", Open_General_Database()); }
    static Database Year(int opening_year) { return Open_Database(Path_Of_Year_Database(opening_year)); }
    static QStringList Data_Files() { return QDir(In_Application_Folder("Data")).entryList(QDir::Files); }

    // Its schema and header settings, then its rows, table by table.
    static QStringList Layout_And_Everything_In(const Database& year)
    {
        // The rootpage column is left out, so two databases that differ in where their pages lie
        // can still compare equal.
        QStringList lines = Lines("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", year);
        for (const char* setting : {"user_version", "application_id", "page_size", "auto_vacuum", "encoding"})
            lines << setting + ('=' + Line_Of(QString("PRAGMA ") + setting, year));
        return lines + Everything_In(year);
    }

    // Each table's name goes in as a line before its rows. An empty table is thus told from a
    // missing one, and equal rows in two tables cannot be mistaken for each other.
    static QStringList Everything_In(const Database& year)
    {
        QStringList lines;
        for (const QString& table : year.Tables())
            lines << table << Lines("SELECT * FROM " + table, year);
        return lines;
    }

    // Adds a row in which every column but the given ones holds a value of its own.
    void Add_Full_Row(const QString& table, const Fields& given = {})
    {
        // The given fields come first and are kept as they are. Each remaining column gets the
        // next running number, so no two filled columns of a test are alike and a value carried
        // into the wrong column or row is noticed. The first one filled gets 101, the next 102. A
        // CURRENCY column gets its number as a raw amount.
        Fields fields = given;
        for (const Column& column : Open_Database().Columns_Of(table))
            if (std::ranges::count(given, column.name, &Field::column) == 0)
                fields.push_back({column.name, column.type == "CURRENCY"
                                                   ? Value(Currency::From_Raw(++last_value))
                                                   : Value(++last_value)});
        Open_Database().Insert(table, fields);
    }

    void Attach(const Database& year, qint64 bill, const QString& name, const QByteArray& content)
    {
        // The rows are written by the function handed to `Replace`, next to the files that it
        // stores. The bill's old rows go first, so calling this twice for a bill leaves one row.
        // No Seal is given here, unlike in `Attach_Sealed`.
        AttachmentStore(year).Replace({{bill, {{Write_File("scan", content), name}}}}, [&] {
            year.Execute("DELETE FROM Bill_Attachments WHERE ParentCode = ?", {bill});
            year.Insert("Bill_Attachments", {{"ParentCode", bill}, {"RefName", "Slip"}, {"FileName", name}});
        });
    }

    // Gives the bill these files and their rows, sealed as a save of the bill seals them.
    void Attach_Sealed(const Database& year, qint64 bill,
                       const std::vector<std::pair<QString, QByteArray>>& files)
    {
        // The list is built before `Replace` is called because it is needed twice: for the files
        // to store, and again inside the function for the rows and their seals.
        AttachmentStore::FilesByBill stored;
        for (const auto& [name, content] : files)
            stored[bill].push_back({Write_File(name, content), name});
        AttachmentStore(year).Replace(stored, [&] {
            year.Execute("DELETE FROM Bill_Attachments WHERE ParentCode = ?", {bill});
            // Each seal is worked out from the source file while `Replace` runs, so the source
            // must still be readable at that point.
            for (const AttachmentStore::File& file : stored[bill])
                year.Insert("Bill_Attachments", {{"ParentCode", bill},
                                                 {"RefName", "Scan"},
                                                 {"FileName", file.name},
                                                 {"Seal", Seal_Of(file.source)}});
        });
    }

    QStringList Restore(const QString& backup)
    {
        // The path is set before the command runs, as this is where the command finds the file to
        // restore.
        desktop.paths = {backup};
        Run_Toolbar_Command("Restore");
        Settle();
        return Messages();
    }

    // Each file of the year's bill folders, as "4/4_1.pdf=its content".
    static QStringList Stored_Files(const Database& year)
    {
        return Stored_Files(AttachmentStore(year).Folder());
    }
    static QStringList Stored_Files(const QString& folder)
    {
        QStringList files;
        // What lies outside the bill folders, such as "readme.txt" or "scans/1.png", does not turn
        // up in this list, so tests that care about it look for the file itself.
        for (const auto& [bill_code, of_bill] : Attachments_In(folder))
            for (const AttachmentStore::File& file : of_bill)
                files << QString("%1/%2=%3").arg(bill_code).arg(file.name, Read_File(file.source));
        // Sorted, so that two stores can be compared whatever order their folders are read in.
        files.sort();
        return files;
    }

    // `Locate` gives a path whether or not a file stands there, so existence is asked separately.
    // The word "none" tells a missing file from an empty one.
    static QString Attached(const Database& year, qint64 bill, const QString& name)
    {
        const QString path = AttachmentStore(year).Locate(bill, name);
        return QFile::exists(path) ? Read_File(path) : "none";
    }

    // Puts `content` in place of the database file at `path`, whose connection goes first.
    void Put(const QString& path, const QByteArray& content) const
    {
        Database::Close(path);
        // The content is first written to a file of its own and then moved over the database,
        // which takes the old file's place as a whole.
        Rename(Write_File("put", content), path);
    }

    // Overwrites with zeros the page that holds the root of a table or an index, as a failing disk may.
    void Zero_Root_Page_Of(const QString& path, const QString& name) const
    {
        const Database year = Open_Database(path);
        // SQLite counts pages from 1, so page p begins at byte (p - 1) * size. With pages of 4096
        // bytes, root page 5 begins at 16384.
        const qint64 page =
            year.Select_Value("SELECT rootpage FROM sqlite_master WHERE name = ?", {name}).Whole();
        const qint64 size = year.Select_Value("PRAGMA page_size").Whole();
        // The connection is closed before the bytes are read, so that a later opening has to read
        // the damaged page from the file and not from what a connection still remembers.
        Database::Close(path);
        QByteArray content = Read_File(path);
        // As many zeros go in as bytes come out, so the file keeps its length and all other pages
        // stay where they were.
        content.replace((page - 1) * size, size, QByteArray(size, '\0'));
        Put(path, content);
    }

    // A file put in the year's store by other means than a bill: "9/notes.txt".
    static void Put_By_Hand(const Database& year, const QString& name, const QByteArray& content)
    {
        // Goes past `Replace` and writes no row in Bill_Attachments, which is what makes the file
        // one that no bill lists.
        const QString path = AttachmentStore(year).Folder() + '/' + name;
        Make_Folder(QFileInfo(path).absolutePath());
        Create_Private_File(path, content);
    }

    // Bill 1 is open, 2 is cancelled, 3 is paid and 4 has a receipt that is not yet paid.
    void Add_Business()
    {
        for (const char* table : {"AlertSettings", "DestinationDetails", "VehicleRegNo", "VehicleTypes",
                                  "TollgateNames", "PayMode", "ReportBillDetails", "ReportBillStatus"})
            Add_Full_Row(table);
        // The apostrophe in the firm's name would break an SQL text into which the name was pasted
        // without quoting. KSTNo is given an empty value, so that it gets no running number.
        Add_Full_Row("FirmDetails", {{"FirmName", "D'Souza Carriers"}, {"KSTNo", {}}});
        Add_Full_Row("RouteDetails", {{"Code", 1}});
        Add_Full_Row("RouteDetails_Tollgate", {{"ParentCode", 1}});
        for (const int bill : {1, 2, 3, 4}) {
            // Cancelled is given for each bill, as it would otherwise be filled with a running
            // number, and bill 2 alone is to be cancelled.
            Add_Full_Row("Bill", {{"Code", bill}, {"Cancelled", bill == 2}});
            for (const char* table :
                 {"BillDetails", "BillDetails", "TollgateDetails", "HaltingDetails", "OtherDetails"})
                Add_Full_Row(table, {{"BillCode", bill}});
            // Each bill gets one file with a content of its own, so a test can tell whose file it
            // finds: bill 4 has "4_1.pdf" with "slip 4".
            Attach(Open_Database(), bill, QString("%1_1.pdf").arg(bill), "slip " + QByteArray::number(bill));
        }
        // Receipt 1 belongs to bill 3 and has a payment line, so both count as settled and stay
        // behind. Receipt 2 of bill 4 has none, so the two are carried. With the open bill 1 this
        // gives the codes 1 and 4 for bills and 2 for receipts in `carried`.
        Add_Full_Row("Receipt", {{"Code", 1}, {"BillCode", 3}});
        Add_Full_Row("Receipt", {{"Code", 2}, {"BillCode", 4}});
        Add_Full_Row("PayModeDetails", {{"BillCode", 3}, {"ReceiptCode", 1}});
    }

    frmMain main_window;
    // The last number that `Add_Full_Row` gave out. It grows through the whole test, so the values
    // depend on the order in which the rows are added.
    int last_value = 100;
};

TEST_F(FinancialYears, ANewYearKeepsOnlyWhatIsNotBusiness)
{
    Add_Business();
    const QByteArray working = Read_File(Year_Database_Path);
    EXPECT_THAT(Create("2025"), ElementsAre("Save Financial Year ?", "Financial Year is Created"));

    // The last two columns hold the highest and the lowest opening year of all rows, so adding
    // 2025 changes the row of 2024 as well: its fourth column goes from 2024 to 2025.
    EXPECT_THAT(Years(), ElementsAre("A|2024|2025|2025|2024", "B|2025|2026|2025|2024"));
    EXPECT_EQ(Line_Of("SELECT * FROM YearCode", Year(2025)), "B|2025|2026");
    // Boils the new year down to the names of the tables that hold any row.
    QStringList filled = Year(2025).Tables();
    filled.removeIf(
        [](const QString& table) { return Lines("SELECT * FROM " + table, Year(2025)).isEmpty(); });
    // Some detail rows, such as those of HaltingDetails and TollgateDetails, are in the new year
    // although its Bill table is empty. A test that needs a next year without them creates it
    // before `Add_Business`.
    EXPECT_THAT(filled, ElementsAre("Attachment_Commit", "Bill_Attachments", "HaltingDetails", "OtherDetails",
                                    "ReportBillStatus", "RouteDetails_Tollgate", "TollgateDetails",
                                    "TollgateNames", "YearCode"));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a failure.
    EXPECT_TRUE(Read_File(Year_Database_Path) == working);
    // Creating a year does not switch to it. That is done in the view window.
    EXPECT_EQ(main_window.windowTitle(), "Corvanel - 2024");
}

// Expects `work` to tell each of its steps in turn, from none to all; returns how many there are.
int Expect_Every_Step(const std::function<void(const Progress&)>& work)
{
    std::vector<int> reported;
    int total = 0;
    work([&](int done, int of) {
        // A step told twice in a row is taken once, while a step left out or a step back stays in
        // the list and fails the comparison.
        if (reported.empty() || reported.back() != done)
            reported.push_back(done);
        total = of;
        return true;
    });
    // One more entry than the total, as the count runs from none to all: a total of 3 expects 0,
    // 1, 2, 3. Work that reports nothing fails too, since an empty list is not equal to the single
    // 0 of a total of 0.
    std::vector<int> each_step(total + 1);
    std::iota(each_step.begin(), each_step.end(), 0);
    EXPECT_EQ(reported, each_step);
    return total;
}

// Copying and emptying a large year takes seconds: its steps are counted, and the dialog without Cancel that
// shows them keeps the program painting.
TEST_F(FinancialYears, ANewYearShowsHowFarItHasGone)
{
    Add_Business();
    // A false answer, as from a closed dialog, stops nothing.
    const int total = Expect_Every_Step([](const Progress& progress) {
        // The engine is called without the window to learn the number of steps, which the dialog
        // is then expected to show.
        Create_New_Database(
            {"B", 2025, 2026}, [] {},
            [&](int done, int of) {
                progress(done, of);
                return false;
            });
    });

    QStringList seen;
    EXPECT_THAT(In_Entry([&] {
                    // The window creates 2026, as the file of 2025 was already made by the direct
                    // call above.
                    Type("{Alt+N}2026");
                    // The timer is set before the keys that start the work. It fires once, as soon
                    // as events are handled again, which is while the dialog still stands at 0.
                    // The number after the label counts the dialog's buttons, so the last 0
                    // expected below means that there is no Cancel.
                    QTimer::singleShot(0, [&] {
                        for (auto* dialog : main_window.findChildren<QProgressDialog*>("dlgProgress"))
                            seen << dialog->labelText() + ' ' +
                                        QString::number(dialog->findChildren<QPushButton*>().size());
                    });
                    Type("{Alt+S}");
                }),
                ElementsAre(_, "Financial Year is Created"));
    EXPECT_THAT(seen, ElementsAre(QString("New Financial Year: 0 of %1 0").arg(total)));
}

TEST_F(FinancialYears, AYearEndShowsHowFarItHasReadTheNextYearBeforeItAsks)
{
    // Created ahead of the business, so that the next year does not start with detail rows taken
    // over from the working year.
    Create("2025");
    Add_Business();
    // Reads the next year once without the window, which gives the total that the dialog's label
    // must name.
    const int total = Expect_Every_Step([this](const Progress& progress) {
        Entries_Made_In_Next_Year(Open_Database(), Year(2025), progress);
    });

    QStringList seen;
    In("Year End Process", "frmYearEndProcess", [&] {
        QTimer::singleShot(0, [&] {
            for (auto* dialog : main_window.findChildren<QProgressDialog*>("dlgProgress"))
                seen << dialog->labelText();
        });
        Type("{Alt+U}");
    });
    EXPECT_THAT(seen, ElementsAre(QString("Reading the next year: 0 of %1").arg(total)));
}

// A new year was once made as a copy of the whole working year, from which the rows of one year were
// deleted and which was then vacuumed. The one that the engine builds must be the same.
TEST_F(FinancialYears, ANewYearIsTheWorkingYearEmptiedOfItsBusiness)
{
    Add_Business();
    // These are things that a builder working from a fixed list of tables and columns would lose:
    // an index, a trigger, a column added later and a version number in the header.
    Open_Database().Execute_Script("CREATE INDEX Kept_Names ON TollgateNames (Code);"
                                   "CREATE TRIGGER kept AFTER UPDATE ON VehicleTypes BEGIN SELECT 1; END;"
                                   "ALTER TABLE TollgateNames ADD Added INTEGER; PRAGMA user_version = 7");
    const QString emptied = In_Application_Folder("Data/emptied.MDB");
    Copy_Database(Year_Database_Path, emptied, Database_Password, [](const Database& copy) {
        // Makes the yardstick in the old way. YearCode is emptied along with the tables of one
        // year and gets the row of the new year, the same that `Create` is expected to write.
        copy.Transaction([&] {
            for (const QString& table : tables_of_one_year + QStringList{"YearCode"})
                copy.Execute("DELETE FROM " + table);
            copy.Execute("INSERT INTO YearCode VALUES('B', 2025, 2026)");
        });
        // Runs after the transaction has ended, since SQLite refuses VACUUM inside one.
        copy.Execute_Script("VACUUM");
    });

    EXPECT_THAT(Create("2025"), ElementsAre("Save Financial Year ?", "Financial Year is Created"));
    const QStringList made = Layout_And_Everything_In(Year(2025));
    EXPECT_EQ(made, Layout_And_Everything_In(Open_Database(emptied)));
    // Two lists could be equal because both lack something. Naming the added index, the version
    // and a table proves that the comparison did cover them.
    EXPECT_THAT(
        made, IsSupersetOf({"index|Kept_Names|TollgateNames|CREATE INDEX Kept_Names ON TollgateNames (Code)",
                            "user_version=7", "TollgateNames"}));
}

TEST_F(FinancialYears, AWholeChangeOfYear)
{
    Create("2025");
    Add_Business();
    // From here on the next year gets entries that clash with what will be carried, such as
    // Receipt 2 and files for bills 1 and 4, and others that have no counterpart, such as bill 9.
    // The year-end has to clear away both kinds.
    Add_Rows("Bill", "Code", {"9"}, Year(2025));
    Add_Rows("TollgateDetails", "BillCode, TollgateName", {"1|entered early"}, Year(2025));
    Add_Rows("PayModeDetails", "BillCode", {"1"}, Year(2025));
    Add_Rows("Receipt", "Code, BillCode", {"2|9", "5|9"}, Year(2025));
    Add_Rows("PayMode", "Code", {"1"}, Year(2025));
    Attach(Year(2025), 1, "1_1.pdf", "entered early");
    Attach(Year(2025), 4, "4_1.pdf", "entered early");
    Attach(Year(2025), 9, "9_1.pdf", "entered there");
    // Leaves bill 4 with a row that names a file no longer there. The year-end must still
    // complete, and must not leave the next year's own "4_1.pdf" standing in for it.
    Delete_File(AttachmentStore(Year(2024)).Locate(4, "4_1.pdf"));
    // `Expect_Carried_Into` reads this table in the next year, so the year-end has to make it
    // again and not just fill it.
    Year(2025).Execute("DROP TABLE RouteDetails_Tollgate");
    const QStringList old_year = Everything_In(Year(2024));

    const QString backup = In_Application_Folder("Backup/Corvanel2025_before_year_end_20240415_143500.BTB");
    // The 4 other rows are the toll row of bill 1, the payment line without a PayModeCode, and the
    // attachment rows of bills 1 and 4, as the next year holds none of those parents. The
    // attachment row of bill 9 counts with bill 9, and both receipts count even though Receipt 2
    // exists in the working year as well.
    const QString first_question =
        "This process will delete existing data present in next year.\n"
        "The next year holds 1 bill, 2 receipts, 1 payment and 4 other rows entered there, which "
        "will be deleted.\nIts data file is first backed up to " +
        backup + ", and its attached files beside it.\nDo you like to continue?";
    // The second round meets a next year that holds nothing but carried rows, so its question
    // names no entries and no backup. Its result must equal that of the first.
    for (const QString& question :
         {first_question, QString("This process will delete existing data present in "
                                  "next year.\nDo you like to continue?")}) {
        EXPECT_THAT(Year_End(), ElementsAre(question, completed));
        Expect_Carried_Into(Year(2025));
    }
    EXPECT_EQ(Everything_In(Year(2024)), old_year);
    EXPECT_EQ(Line_Of("SELECT Code FROM Bill WHERE Code = 9", Open_Database(backup)), "9");
    // Dropping the four characters of ".BTB" and adding "_Attachments" gives the folder beside the
    // backup.
    EXPECT_EQ(Read_File(backup.chopped(4) + "_Attachments/9/9_1.pdf"), "entered there");
    QStringList stored;
    // Looks at the whole folder of the next year and not at single bills, so a stray file of bill
    // 4 or 9 would be found too.
    for (QDirIterator file(Attachments_Path + "/Corvanel2025", QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();)
        stored << Read_File(file.next());
    EXPECT_THAT(stored, ElementsAre("slip 1"));

    EXPECT_THAT(In_View([] {
                    Click("cmdNext");
                    Type("{Alt+S}");
                }),
                ElementsAre("Done"));
    EXPECT_EQ(main_window.windowTitle(), "Corvanel - 2025");
    EXPECT_THAT((QStringList{Current_Year_Code, Opening_Date, Closing_Date, Firm_Name}),
                ElementsAre("B", "01/04/2025", "31/03/2026", "D'Souza Carriers"));
    // With no database named, this now reads 2025, the new working year. The count of 0 shows that
    // the payment line entered there early was cleared and that none came over from 2024.
    EXPECT_EQ(Line_Of("SELECT *, (SELECT count(*) FROM PayModeDetails) FROM YearCode"), "B|2025|2026|0");
    EXPECT_EQ(Attached(Open_Database(), 1, "1_1.pdf"), "slip 1");
    // Bill 3 is paid and was not carried, so its file must not have come along either.
    EXPECT_EQ(Attached(Open_Database(), 3, "3_1.pdf"), "none");
    EXPECT_EQ(Attached(Open_Database(), 4, "4_1.pdf"), "none");
    EXPECT_EQ(Attached(Year(2024), 1, "1_1.pdf"), "slip 1");
    In_View([] { EXPECT_EQ(Text_Of("lblOpeningYear") + ' ' + Text_Of("lblRecPosition"), "01/04/2025 2/2"); });
}

// After a year-end the next year holds what a second one carries. Each row that differs from that counts
// once, with the bill, receipt or payment of the next year that it belongs to, else on its own.
TEST_F(FinancialYears, AYearEndCountsWhatTheNextYearHoldsThatItWouldNotCarry)
{
    Create("2025");
    Add_Business();
    // Gives the five counts in the order bills, receipts, payments, other rows, unlisted files, as
    // the table below writes them.
    const auto counted = [&] {
        const EntriesOfNextYear own = Entries_Made_In_Next_Year(Open_Database(), Year(2025));
        return QString("%1 %2 %3 %4 %5")
            .arg(own.bills)
            .arg(own.receipts)
            .arg(own.payments)
            .arg(own.other_rows)
            .arg(own.unlisted_files);
    };
    const auto execute = [](const QString& sql) {
        return [sql](const Database& next) { next.Execute_Script(sql); };
    };
    // Each entry changes a freshly carried next year and names the count to expect. Several
    // changed rows of one bill count once: raising TotalKms touches four BillDetails rows, but
    // they belong to bills 1 and 4, so the result is 2. A detail row whose parent is not there,
    // such as a toll row of bill 9, counts as one other row. A stored file that has merely gone
    // missing counts as nothing, and so does a row in ReportBillDetails.
    const std::pair<std::function<void(const Database&)>, QString> changes[] = {
        {[&](const Database& next) {
             Attach_Sealed(next, 4, {{"4_1.pdf", "slip 4"}, {"4_2.png", "scan"}});
         },
         "1 0 0 0 0"},
        {[&](const Database& next) {
             // Same name, other content: the row is unchanged, so the difference can be found just
             // by comparing the files themselves.
             const QString stored = AttachmentStore(next).Locate(4, "4_1.pdf");
             Delete_File(stored);
             Create_Private_File(stored, "another slip");
         },
         "1 0 0 0 0"},
        {[&](const Database& next) { Delete_File(AttachmentStore(next).Locate(1, "1_1.pdf")); }, "0 0 0 0 0"},
        {execute("UPDATE Bill SET Remarks = 'entered there' WHERE Code = 1"), "1 0 0 0 0"},
        {execute("DELETE FROM HaltingDetails WHERE BillCode = 4"), "1 0 0 0 0"},
        {execute("DELETE FROM HaltingDetails"), "2 0 0 0 0"},
        {execute("UPDATE BillDetails SET TotalKms = TotalKms + 1"), "2 0 0 0 0"},
        {execute("UPDATE Receipt SET Remarks = 'entered there'"), "0 1 0 0 0"},
        {execute(
             "INSERT INTO PayMode (Code) VALUES (1); INSERT INTO PayModeDetails (PayModeCode) VALUES (1)"),
         "0 0 1 0 0"},
        {execute("INSERT INTO AlertSettings (Code) VALUES (9)"), "0 0 0 1 0"},
        {execute("INSERT INTO VehicleRegNo (Code) VALUES (9)"), "0 0 0 1 0"},
        {execute("INSERT INTO TollgateDetails (BillCode) VALUES (9)"), "0 0 0 1 0"},
        {execute("INSERT INTO PayModeDetails (PayModeCode) VALUES (9)"), "0 0 0 1 0"},
        {execute("INSERT INTO ReportBillDetails (PayModeCode) VALUES (1)"), "0 0 0 0 0"},
        {[&](const Database& next) {
             // No row names either file, whether its folder is called after a bill the next year
             // lacks or not, so each counts as an unlisted file: 2 in all.
             Put_By_Hand(next, "9/notes.txt", "a note");
             Put_By_Hand(next, "777/777_1.png", "a scan");
         },
         "0 0 0 0 2"},
        {[&](const Database& next) { Put_By_Hand(next, "1/notes.txt", "a note"); }, "0 0 0 0 1"},
        {[&](const Database& next) { Put_By_Hand(next, "1/1_1.PDF", "slip 1"); }, "0 0 0 0 1"},
        // The year-end brings back that very file: only its row is missing.
        {execute("DELETE FROM Bill_Attachments WHERE ParentCode = 1"), "1 0 0 0 0"},
        {[&](const Database& next) {
             // Differs from the case before in the file's content. The year-end would not bring
             // this file back, so it counts as unlisted besides the bill whose row is missing.
             next.Execute("DELETE FROM Bill_Attachments WHERE ParentCode = 4");
             const QString stored = AttachmentStore(next).Locate(4, "4_1.pdf");
             Delete_File(stored);
             Create_Private_File(stored, "another slip");
         },
         "1 0 0 0 1"},
    };
    for (const auto& [change, expected] : changes) {
        // Carrying again wipes out the change of the case before. The count of zeros checks this,
        // so each case starts from the same state.
        Carry_Into_Next_Year(Open_Database(), Year(2025));
        EXPECT_EQ(counted(), "0 0 0 0 0");
        change(Year(2025));
        EXPECT_EQ(counted(), expected) << expected.toStdString();
    }
}

// The next year's own bill 7 and the late bill 7 of the working year have stored files of the same name.
TEST_F(FinancialYears, ARestoreOfTheNextYearBringsBackItsOwnFilesAndNoBillOpensAnothers)
{
    Create("2025");
    Add_Business();
    EXPECT_THAT(Year_End(), ElementsAre(_, completed));
    // Changes bill 4, which was carried, by adding a second file. Together with the next year's
    // own bill 7 this makes the 2 bills in the question below.
    Attach_Sealed(Year(2025), 4, {{"4_1.pdf", "slip 4"}, {"4_2.png", "entered there"}});
    Add_Rows("Bill", "Code", {"7"}, Year(2025));
    Attach_Sealed(Year(2025), 7, {{"7_1.png", "own 7"}});
    // This bill 7 goes into the working year and is not cancelled, so the next year-end carries it
    // over the other bill 7.
    Add_Full_Row("Bill", {{"Code", 7}, {"Cancelled", false}});
    Attach_Sealed(Open_Database(), 7, {{"7_1.png", "late 7"}});

    const QString backup = In_Application_Folder("Backup/Corvanel2025_before_year_end_20240415_143500.BTB");
    EXPECT_THAT(Year_End(),
                ElementsAre(Has("holds 2 bills, 0 receipts and 0 payments entered there"), completed));
    EXPECT_EQ(Attached(Year(2025), 7, "7_1.png"), "late 7");
    EXPECT_THAT(Restore(backup), ElementsAre(_, _, _, "Restore Over."));
    EXPECT_EQ(Attached(Year(2025), 4, "4_2.png"), "entered there");
    EXPECT_EQ(Attached(Year(2025), 7, "7_1.png"), "own 7");

    // Both backups bear the same time in their names, so the second is told apart by "_2".
    const QString second_backup = backup.chopped(4) + "_2.BTB";
    EXPECT_THAT(Year_End(), ElementsAre(Has(second_backup), completed));
    // With the folder gone, the restore can bring back the rows but none of the files they name.
    Delete_Folder(Attachments_Beside(second_backup));
    // Row 1 of bill 4 is not listed, because the "slip 4" in the store is still the content that
    // its row was sealed with. Bill No. 476 is a running number from `Add_Full_Row`, so it shifts
    // when rows or columns are added ahead of it. The restored bill 7 was entered with a Code
    // alone and is therefore named by that.
    EXPECT_THAT(
        Restore(second_backup),
        ElementsAre(_, _, _,
                    "Restore Over.\nThe files of these attachments could not be brought back, so their "
                    "bills do not open them. Attach them again:\nBill No. 476, row 2: Scan\n"
                    "Bill code 7, row 1: Scan"));
    // The restored row of bill 7 was sealed for "own 7", but the store still holds the working
    // year's "late 7" under the same name. Opening it must fail rather than show another bill's
    // file.
    EXPECT_EQ(Attached(Year(2025), 7, "7_1.png"), "late 7");
    const Attachment own_7 = {.file = "7_1.png", .stored = true};
    EXPECT_THROW(
        {
            try {
                Path_Of(own_7, Year(2025), 7);
            } catch (const Error& error) {
                // The message is checked on the way through, and the error is then thrown on for
                // EXPECT_THROW to see.
                EXPECT_THAT(error.Description(), Has("holds another file under the name 7_1.png"));
                throw;
            }
        },
        Error);
}

// Files put in the next year's bill folders by hand are named in the question and kept beside the backup. A
// restore brings back only the files that its rows name: those stay beside the backup.
TEST_F(FinancialYears, AYearEndBacksUpTheFilesThatNoBillOfTheNextYearLists)
{
    Create("2025");
    Add_Business();
    EXPECT_THAT(Year_End(), ElementsAre(Not(Has("holds")), completed));
    // Neither folder belongs to a bill of the next year, and the files have no rows. They are the
    // "2 files" of the question.
    Put_By_Hand(Year(2025), "9/notes.txt", "a note");
    Put_By_Hand(Year(2025), "777/777_1.png", "a scan");
    // What stands beside the bill folders is left as it is.
    Put_By_Hand(Year(2025), "readme.txt", "a letter");
    Put_By_Hand(Year(2025), "scans/1.png", "a scan");
    // Taken before the year-end, so it holds the two carried slips and the two files put in by
    // hand. The folder beside the backup must match it.
    const QStringList stored = Stored_Files(Year(2025));

    const QString backup = In_Application_Folder("Backup/Corvanel2025_before_year_end_20240415_143500.BTB");
    EXPECT_THAT(Year_End(), ElementsAre(Has("holds 0 bills, 0 receipts and 0 payments entered there, and 2 "
                                            "files in " +
                                            AttachmentStore(Year(2025)).Folder() +
                                            " that none of its bills lists, which will be deleted.\nIts data "
                                            "file is first backed up to " +
                                            backup),
                                        completed));
    EXPECT_THAT(Stored_Files(Year(2025)), ElementsAre("1/1_1.pdf=slip 1", "4/4_1.pdf=slip 4"));
    EXPECT_EQ(Stored_Files(Attachments_Beside(backup)), stored);
    EXPECT_THAT(Restore(backup), ElementsAre(_, _, _, "Restore Over."));
    // The files put in by hand have no row in the backup, so the restore leaves them out of the
    // store, and the check after this one finds them still beside the backup.
    EXPECT_THAT(Stored_Files(Year(2025)), ElementsAre("1/1_1.pdf=slip 1", "4/4_1.pdf=slip 4"));
    EXPECT_EQ(Stored_Files(Attachments_Beside(backup)), stored);
    for (const char* beside : {"readme.txt", "scans/1.png"})
        EXPECT_TRUE(QFile::exists(AttachmentStore(Year(2025)).Folder() + '/' + beside)) << beside;
}

// The backup before a year-end copies the attached files first, each flushed to the disk: its one progress
// counts their megabytes with the data file's, from the first file on.
TEST_F(FinancialYears, TheBackupBeforeAYearEndCountsItsFilesFromTheFirst)
{
    Create("2025");
    Add_Business();
    EXPECT_THAT(Year_End(), ElementsAre(_, completed));
    // Three megabytes, large enough to show in a count that goes by whole megabytes.
    Put_By_Hand(Year(2025), "9/scan.png", QByteArray(3 << 20, 'x'));
    qint64 bytes = QFileInfo(Path_Of_Year_Database(2025)).size();
    for (const auto& [bill_code, files] : Attachments_In(AttachmentStore(Year(2025)).Folder()))
        for (const AttachmentStore::File& file : files)
            bytes += QFileInfo(file.source).size();
    // Rounds up to whole megabytes of 1 << 20 bytes. Three full ones and a small rest give 4,
    // where plain shifting would give 3.
    const qint64 megabytes = (bytes + (1 << 20) - 1) >> 20;
    const QString attachments =
        Attachments_Beside(In_Application_Folder("Backup/Corvanel2025_before_year_end_20240415_143500.BTB"));

    QStringList seen;
    QTimer watch;
    // Fires on every pass of the event loop until the right dialog turns up. Other steps of the
    // year-end use progress dialogs of the same object name, so the window title decides.
    watch.callOnTimeout([&] {
        for (auto* dialog : main_window.findChildren<QProgressDialog*>("dlgProgress"))
            if (dialog->windowTitle() == "Backing up, in MB") {
                // Stopped at the first sight, so `seen` gets one entry, taken at the start of the
                // backup.
                watch.stop();
                seen << QString("%1 of %2, files backed up: %3")
                            .arg(dialog->value())
                            .arg(dialog->maximum())
                            .arg(QFileInfo::exists(attachments) ? "yes" : "no");
            }
    });
    EXPECT_THAT(In("Year End Process", "frmYearEndProcess",
                   [&] {
                       watch.start(0);
                       Type("{Alt+U}");
                   }),
                ElementsAre(Has("1 file in"), completed));
    // The "no" shows that the progress was up before the folder for the attached files existed, so
    // copying them is part of what it counts.
    EXPECT_THAT(seen, ElementsAre(QString("0 of %1, files backed up: no").arg(megabytes)));
    // Guards the test's own measure: the data file and the small slips together must come to no
    // more than one megabyte beside the large file.
    EXPECT_EQ(megabytes, 4);
}

// Year-end cannot be stopped half-way: its steps are counted by table and by bill with files, and the dialog
// that shows them, without a Cancel button, keeps the program painting.
TEST_F(FinancialYears, AYearEndShowsHowFarItHasGone)
{
    Create("2025");
    Add_Business();
    std::vector<int> reported;
    int total = 0;
    const auto carry = [&] {
        reported.clear();
        // Answers false at each step, as a closed dialog would, and still expects every step up to
        // the total.
        Carry_Into_Next_Year(Open_Database(), Year(2025), [&](int done, int of) {
            reported.push_back(done);
            total = of;
            return false;
        });
        std::vector<int> each_step(total + 1);
        std::iota(each_step.begin(), each_step.end(), 0);
        EXPECT_EQ(reported, each_step);
    };
    // Carried twice, into a next year without business and then into one already filled, as each
    // must report an unbroken count.
    carry();
    carry();
    const int first_total = total;
    Add_Rows("Bill", "Code, Cancelled", {"20|0", "21|0", "22|0"});
    carry();
    // Three more bills without files add rows but no table and no bill with files, so the total
    // stays. That they were carried is seen below: bills 1 and 4 and these three make 5.
    EXPECT_EQ(total, first_total);
    EXPECT_EQ(Line_Of("SELECT count(*) FROM Bill", Year(2025)), "5");

    QStringList seen;
    QTimer watch;
    watch.callOnTimeout([&] {
        for (auto* dialog : main_window.findChildren<QProgressDialog*>("dlgProgress"))
            if (dialog->windowTitle() == "Year End Process") {
                watch.stop();
                seen << QString("%1 of %2 %3")
                            .arg(dialog->value())
                            .arg(dialog->maximum())
                            .arg(dialog->findChildren<QPushButton*>().size());
            }
    });
    EXPECT_THAT(In("Year End Process", "frmYearEndProcess",
                   [&] {
                       watch.start(0);
                       Type("{Alt+U}");
                   }),
                ElementsAre(_, completed));
    EXPECT_THAT(seen, ElementsAre(QString("0 of %1 0").arg(first_total)));
}

// While the year-end runs, hidden in its first second or shown, neither its button, nor its key, nor Escape
// reaches a window: the work goes on to its end once, and nothing starts inside it.
TEST_F(FinancialYears, NothingThatTheClerkDoesDuringAYearEndStopsItOrStartsAnother)
{
    Create("2025");
    Add_Business();
    QStringList seen;
    QTimer meanwhile;
    meanwhile.callOnTimeout([&] {
        auto* dialog = main_window.findChild<QProgressDialog*>("dlgProgress");
        // The timer may fire before the year-end has made its dialog, so it keeps trying until
        // there is one.
        if (!dialog)
            return;
        // Stopped before any input is sent, because handling that input also handles events and
        // would start this function again inside itself.
        meanwhile.stop();
        Click("cmdUpdate");
        Type("{Alt+U}");
        // Unlike a mouse press or a key, `click()` goes straight to the button, so blocked input
        // does not stop it. In Qt it does nothing on a disabled button.
        Control<QPushButton>("cmdUpdate")->click();
        // As after the first second.
        dialog->show();
        Settle();
        Type("{Esc}");
        // "1 0" means that the dialog is still visible and was not cancelled after Escape.
        seen << QString("%1 %2").arg(dialog->isVisible()).arg(dialog->wasCanceled());
    });
    meanwhile.start(0);
    // One question and one completion: a second run started from inside would have left more
    // messages.
    EXPECT_THAT(Year_End(), ElementsAre(_, completed));
    EXPECT_THAT(seen, ElementsAre("1 0"));
    for (const auto& [table, rows] : carried)
        EXPECT_EQ(Lines("SELECT * FROM " + table, Year(2025)),
                  Lines("SELECT * FROM " + table + " WHERE " + rows))
            << table.toStdString();
}

// A payment line that names no bill, or no receipt, holds back none of them.
TEST_F(FinancialYears, AYearEndCarriesPastAPaymentLineThatNamesNothing)
{
    Create("2025");
    Add_Business();
    // This line has neither BillCode nor ReceiptCode. In SQL, NOT IN against a list that holds a
    // NULL is not true for any value, so a plain search for bills and receipts missing from the
    // payment lines would find none to carry.
    Add_Rows("PayModeDetails", "PayModeCode", {"7"});
    Carry_Into_Next_Year(Open_Database(), Year(2025));
    Expect_Carried_Into(Year(2025));
}

TEST_F(FinancialYears, ARefusedOrFailedYearEndLeavesTheNextYearAsItWas)
{
    // Asked before 2025 exists, so the year-end ends with a notice and without a question.
    EXPECT_THAT(Year_End(), ElementsAre("Create Next Financial Year"));
    Create("2025");
    Add_Business();
    Add_Rows("Bill", "Code, Remarks", {"1|entered early"}, Year(2025));
    Attach(Year(2025), 1, "1_1.pdf", "entered early");
    Year(2025).Execute("DROP TABLE RouteDetails_Tollgate");
    const QStringList before = Everything_In(Year(2025));

    const auto backups = [] { return QDir(In_Application_Folder("Backup")).entryList(QDir::Files); };
    // The clerk says no. The question must then be the sole message, with no backup made yet.
    desktop.answers = {false};
    EXPECT_THAT(Year_End(), ElementsAre(Has("holds 1 bill, 0 receipts and 0 payments entered there")));
    EXPECT_THAT(backups(), IsEmpty());
    // Makes the carrying itself break off, after the clerk has agreed and the backup is done.
    Fail_On("INSERT ON Receipt", Year(2025));
    EXPECT_THAT(Year_End(), ElementsAre(_, Has("the disk gave up")));
    // The backup stays although the year-end failed, since it is made before the next year is
    // touched.
    EXPECT_THAT(backups(), ElementsAre("Corvanel2025_before_year_end_20240415_143500.BTB"));
    // The comparison names each table, so it also shows that RouteDetails_Tollgate, dropped above,
    // was not left behind by the failed run.
    EXPECT_EQ(Everything_In(Year(2025)), before);
    EXPECT_EQ(Attached(Year(2025), 1, "1_1.pdf"), "entered early");

    Rename(Write_File("junk", QByteArray(5000, 'x')), Path_Of_Year_Database(2025));
    EXPECT_THAT(Year_End(), ElementsAre(AllOf(Has("Corvanel2025.MDB cannot be read"),
                                              Has("nothing was changed, and no backup was made"))));
    Delete_File(Path_Of_Year_Database(2025));
    EXPECT_THAT(Year_End(), ElementsAre(file_missing));
}

// A damaged next year is found by the year-end's reading, before it asks or as it carries, or by the check of
// its backup. Each time the clerk is told in plain words that nothing was done, and what to do about it.
TEST_F(FinancialYears, AYearEndRefusesADamagedNextYearAndSaysWhatToDo)
{
    Create("2025");
    Add_Business();
    EXPECT_THAT(Year_End(), ElementsAre(_, completed));
    // Closed before the file is read, so the bytes are those of a finished database and not of one
    // in use.
    Database::Close(Path_Of_Year_Database(2025));
    const QByteArray carried_only = Read_File(Path_Of_Year_Database(2025));
    Add_Rows("Bill", "Code", {"9"}, Year(2025));
    Database::Close(Path_Of_Year_Database(2025));
    const QByteArray with_own_bill = Read_File(Path_Of_Year_Database(2025));

    const QString refused =
        "The next year's data file " + Path_Of_Year_Database(2025) +
        " is damaged.\nThe year-end was not run: nothing was changed, and no backup was "
        "made.\nBring the file back from a backup with Tools > Restore, or delete the next "
        "year under Tools > Financial Year - Edit and create it again.";
    const auto plain_question = Not(Has("backed up"));
    const auto promised_backup = Has("Its data file is first backed up to");
    // The zeroed page, that of a table the reading goes through or of an index that it does not use.
    const struct {
        QByteArray next_year;
        QString zeroed;
        testing::Matcher<QStringList> said;
    } cases[] = {
        {with_own_bill, "Bill", ElementsAre(refused)},
        {carried_only, "Receipt_By_DestinationCode", ElementsAre(plain_question, refused)},
        {with_own_bill, "Receipt_By_DestinationCode", ElementsAre(promised_backup, refused)},
    };
    // The three cases fail at different points. A zeroed Bill page is met while the next year is
    // read for the question, so none is asked. The index is not used by that reading: without
    // entries the plain question comes and the carrying then meets the damage, while with bill 9 a
    // backup is promised and its check finds it.
    for (const auto& [next_year, zeroed, said] : cases) {
        Put(Path_Of_Year_Database(2025), next_year);
        Zero_Root_Page_Of(Path_Of_Year_Database(2025), zeroed);
        const QByteArray damaged = Read_File(Path_Of_Year_Database(2025));
        EXPECT_THAT(Year_End(), said) << zeroed.toStdString();
        Database::Close(Path_Of_Year_Database(2025));
        // The refused year-end must leave the damaged file as it was, byte for byte.
        EXPECT_TRUE(Read_File(Path_Of_Year_Database(2025)) == damaged);
        // Folders are listed as well as files, so neither a half-made backup nor an attachment
        // folder may remain.
        EXPECT_THAT(QDir(In_Application_Folder("Backup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                    IsEmpty());
    }

    // A damaged working year is not laid at the next year's door.
    Put(Path_Of_Year_Database(2025), with_own_bill);
    const QByteArray working = Read_File(Year_Database_Path);
    // Now the damage is in the year being read from. The message must name that file and must not
    // send the clerk off to replace the next year.
    Zero_Root_Page_Of(Year_Database_Path, "Bill");
    EXPECT_THAT(Year_End(), ElementsAre(AllOf(Has("Corvanel2024.MDB is damaged"), Not(Has("next year")))));
    Put(Year_Database_Path, working);

    // What the refusal offers does mend it.
    EXPECT_THAT(In_Entry([] { Type("{Alt+D}"); }), ElementsAre("Delete Financial Year?"));
    EXPECT_EQ(Create("2025").last(), "Financial Year is Created");
    EXPECT_THAT(Year_End(), ElementsAre(_, completed));
}

TEST_F(FinancialYears, AYearThatCannotBeCreatedLeavesNeitherRowNorFile)
{
    Add_Business();
    In_Entry([&] {
        Type("{Alt+N}");
        const auto expect_refused = [&](const QString& year, const QString& reason) {
            // Listed at the start of each attempt, so a file that the test itself laid there, such
            // as that of 2030, counts as already present.
            const QStringList files = Data_Files();
            Fill("txtOpeningYear", year + "{Alt+S}");
            EXPECT_THAT(Messages().last(), Has(reason));
            // The window must stay in the middle of the entry, with the new code B, the typed year
            // and the Save button, so that the clerk can correct the year and try again.
            EXPECT_EQ(Text_Of("lblYearCode") + Text_Of("txtOpeningYear") + Text_Of("cmdNewSave"),
                      'B' + year + "&Save");
            // The row of 2024 must also keep its highest opening year at 2024, which a saved new
            // year would have raised.
            EXPECT_THAT(Years(), ElementsAre("A|2024|2025|2024|2024"));
            EXPECT_EQ(Data_Files(), files);
        };
        for (const QString invalid : {"", "0000", "202", "0999"})
            expect_refused(invalid, "Invalid Opening Year");
        expect_refused("2024", "Finacial Year already Entered");

        // A sound database with the wrong content: its YearCode names 2024, so it must not be
        // taken as the file of 2030.
        Copy_File(Year_Database_Path, Path_Of_Year_Database(2030));
        expect_refused("2030", "holds the data of financial year 2024");
        Create_Private_File(Path_Of_Year_Database(2031), "a letter");
        expect_refused("2031", "Corvanel2031.MDB cannot be read");
        Fail_On("UPDATE ON FinancialYear", Open_General_Database());
        expect_refused("2025", "the disk gave up");
        // Lifted before the next attempt, so that each refusal comes from its own cause.
        Stop_Failing(Open_General_Database());
        Fail_On("INSERT ON YearCode");
        expect_refused("2025", "the disk gave up");
        // The last of the refusals, as the path is not set again in this test.
        Year_Database_Path.clear();
        expect_refused("2025", "no financial year is set");

        // The window refuses to close while the entry is neither saved nor cancelled.
        EXPECT_FALSE(Front_Window()->close());
        EXPECT_THAT(Messages(), ElementsAre("Save or Cancel the Record"));
        Type("{Alt+C}");
        EXPECT_EQ(Text_Of("txtOpeningYear") + Text_Of("cmdDeleteCancel"), "2024&Delete");
    });
}

TEST_F(FinancialYears, ADeletedYearGoesWithItsFileAndComesBackFromABackup)
{
    Create("2025");
    Create("2023");
    Add_Rows("Bill", "Code", {"7"}, Year(2025));
    const QByteArray backup = Read_File(Path_Of_Year_Database(2025));

    const QStringList messages = In_Entry([&] {
        // The window opens on the year entered last, 2023 with code C, so one step back leads to
        // 2025.
        Click("cmdPrevious");
        Type("{Alt+D}");
        EXPECT_THAT(Years(), ElementsAre("A|2024|2025|2024|2023", "C|2023|2024|2024|2023"));
        EXPECT_THAT(Data_Files(), ElementsAre("Corvanel2023.MDB", "Corvanel2024.MDB", "General.mdb"));

        // A folder in place of the data file makes its deletion fail. The row of 2023 must then
        // stay, so two years remain.
        Delete_File(Path_Of_Year_Database(2023));
        Make_Folder(Path_Of_Year_Database(2023));
        Type("{Alt+D}");
        EXPECT_EQ(Years().size(), 2);
        // From 2023 the step back now leads to 2024, the working year, which may not be deleted.
        Click("cmdPrevious");
        Type("{Alt+D}");
    });
    EXPECT_THAT(messages,
                ElementsAre("Delete Financial Year?", "Delete Financial Year?", Has("Corvanel2023.MDB"),
                            "Your presently working in this Finacial Year,\nSo you can't delete"));

    desktop.paths = {Write_File("2025.BTB", backup)};
    Run_Toolbar_Command("Restore");
    // The restore brought back the data file but no row for the year. `Create` takes over the file
    // it finds, as its year is right, and bill 7 is there again.
    EXPECT_EQ(Create("2025").last(), "Financial Year is Created");
    // The code is D, although B became free when the year was first deleted: the new code follows
    // C, the last one in use.
    EXPECT_EQ(Years().last(), "D|2025|2026|2025|2023");
    EXPECT_EQ(Line_Of("SELECT Code FROM Bill", Year(2025)), "7");
}

TEST_F(FinancialYears, TheSwitchAndTheBackupsWaitForTheirConditions)
{
    Create("2025");
    Delete_File(Path_Of_Year_Database(2025));
    // The window opens on the working year: setting it is refused, and there is none before it.
    // The step forward leads to 2025, whose file is gone.
    EXPECT_THAT(In_View([] {
                    Type("{Alt+S}");
                    Click("cmdPrevious");
                    Click("cmdNext");
                    Type("{Alt+S}");
                }),
                ElementsAre("You are already working in the same Financial Year", "First Financial Year",
                            file_missing));

    // Editing the profile blocks the backup, the restore and the switch of year. The first two
    // leave their messages unread, so `In_View` returns all three.
    Run_Toolbar_Command("Your Profile");
    Type("{Alt+E}");
    Run_Toolbar_Command("Backup");
    Run_Toolbar_Command("Restore");
    const QString please_close = "Please Close Your Profile";
    EXPECT_THAT(In_View([] { Type("{Alt+S}"); }), ElementsAre(please_close, please_close, please_close));
    EXPECT_THAT(In_Entry(Settle), ElementsAre("Please Save or Cancel Changes in Your Profile"));
    // The two joined give "2024" if the working year has not moved and the refused switches saved
    // no YearCode setting.
    EXPECT_EQ(Current_Opening_Year + Get_Setting("Financial Year", "YearCode"), "2024");
}

// The steps after the login, and the last one before the application ends.
class StartAndEnd : public DataTest {
protected:
    // Logs in and brings the window up as a user would. Any further dialog must be announced
    // through `expect_dialog` before the window starts, as starting is what opens it.
    static void Start(
        frmMain& main_window, const std::function<void()>& expect_dialog = [] {})
    {
        In_Dialog("frmLogin", [] { Type("admin{Tab}" + admin_password + "{Enter}"); });
        expect_dialog();
        main_window.Start();
        Settle();
        EXPECT_THAT(Take_Missed_Dialogs(), IsEmpty());
    }
};

TEST_F(StartAndEnd, TheBackupOfOneDayRestoresADamagedOrMissingYearOnTheNext)
{
    // An alert that is due, so that the start shows the alert window and the restored database has
    // a row to be known by.
    Add_Rows("AlertSettings", "Code, Particulars, AlertDate", {"1|PERMIT|2024-04-15"});
    {
        frmMain main_window;
        Start(main_window);
        EXPECT_EQ(Front_Window()->windowTitle(), "Alert Message");
        main_window.close();
    }
    // Closing the window made the backup, and its last message ends with the place of the file.
    const QString backup = Messages().last().section("Path: ", 1);

    for (const bool missing : {false, true}) {
        // Both rounds start by ruining the file that the round before restored. The second then
        // removes it altogether.
        Rename(Write_File("junk", QByteArray(5000, 'x')), Year_Database_Path);
        if (missing)
            Delete_File(Year_Database_Path);
        // The start-up values are read again while the file is ruined, as at a fresh start of the
        // program. This and the start must get by and leave a window from which a restore can be
        // run.
        Set_Basic_Values();
        frmMain main_window;
        Start(main_window);
        // Holds for every message that came, and for none at all.
        EXPECT_THAT(Messages(), testing::Each(Has("Corvanel2024.MDB")));

        desktop.paths = {backup};
        Run_Toolbar_Command("Restore");
        EXPECT_EQ(Messages().last(), "Restore Over.");
        EXPECT_EQ(Line_Of("SELECT Particulars FROM AlertSettings"), "PERMIT");
    }
}

TEST_F(StartAndEnd, WithoutAYearTheEntryWindowOpensAndNothingIsBackedUp)
{
    // Neither a year in the table nor a remembered code in the settings is left, as in a new
    // installation.
    Open_General_Database().Execute("DELETE FROM FinancialYear");
    Save_Setting("Academic Year", "YearCode", "");
    Set_Basic_Values();
    frmMain main_window;
    // Clears away what the set-up has reported so far, so the list checked at the end covers the
    // start and what follows.
    Messages();
    Start(main_window, [] {
        In_Dialog("frmFinancialYearEntry", [] {
            // With no year to show, the one thing that can be done is to enter one.
            EXPECT_EQ(Enabled("cmdNewSave cmdDeleteCancel cmdPrevious cmdNext"), "cmdNewSave");
            Type("{Alt+N}20x24");
            // The letter is not taken into the year: "20x24" gives 2024, and so a closing year of
            // 2025. The first code handed out is A.
            EXPECT_EQ(Text_Of("lblYearCode") + Text_Of("lblClosingYear"), "A2025");
            Type("{Alt+C}");
        });
    });
    // Nothing to step through and nothing to set, so all three buttons are off.
    In_Dialog("frmFinancialYearView", [] { EXPECT_EQ(Enabled("cmdPrevious cmdNext cmdSet"), ""); });
    Run_Toolbar_Command("Financial Year - View");
    Run_Toolbar_Command("Backup");
    main_window.close();
    // The one message comes from the start. Neither the Backup entry nor the closing of the window
    // reports a backup.
    EXPECT_THAT(Messages(), ElementsAre("Create Financial year"));
}

} // namespace
} // namespace corvanel
