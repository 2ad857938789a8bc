/*
 * Follows a report from its layout text to the viewer's pages, the saved PDF and the print job.
 * Most tests add rows to TollgateNames, let Show write the layout to Reports/Test.rpt and open it,
 * and read the pages back as text. Saving and printing work on the document that the viewer holds,
 * so a report must have been shown first. What the clerk, the file dialog and the printers would
 * answer is set on the shared desktop object before the keys are typed or the print is started.
 */
#include "common/report_lookups.h"
#include "common/report_viewer.h"
#include "platform/files.h"
#include "platform/report/output.h"
#include "support/report_text.h"
#include "support/window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/resource.h>

namespace corvanel {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Not;
using testing::Pair;

// Code / 100 divides whole numbers, so codes 1 to 99 give Hundred 0 and 100 to 199 give 1. The
// layout ends with a line break after its twelfth line, the empty first one included, so whatever
// a test appends starts on the thirteenth. The messages expected for faulty layouts count on that.
const QString toll_list = R"(
table TollgateNames
formula Note
query Rows
    SELECT Code / 100 AS Hundred, Name, Amount FROM TollgateNames WHERE {selection} ORDER BY Code
column "Name" "{Name}" total=Total
column "Amount" "{Amount:money}" width=12 figure total={Sum.Amount:money}
include Table.inc
section report_footer
    text "Note: {Formula.Note}"
section page_footer
    text "Sheet {Report.Page}/{Report.Pages}"
)";

// Ends the tests with a failure when what it watches has not ended in time: a statement that nothing stops
// would otherwise hold the one thread, and with it every test after it, until the runner gives up.
class Deadline {
public:
    Deadline(std::chrono::seconds patience, const char* what)
        : watch([this, patience, what] {
              std::unique_lock lock(mutex);
              // The predicate covers a wake-up without cause, and also work that ended before this
              // thread began to wait.
              if (!ended.wait_for(lock, patience, [this] { return done; })) {
                  std::fprintf(stderr, "%s did not end within %lld s.\n", what,
                               static_cast<long long>(patience.count()));
                  // Leaves at once, without destructors or exit handlers, because the main thread
                  // may still be inside the statement and could not be unwound.
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Deadline()
    {
        {
            // Without the lock, done could be set between the watcher's test of it and its wait,
            // and the notification would be lost.
            const std::scoped_lock lock(mutex);
            done = true;
        }
        ended.notify_one();
        // A std::thread that is destroyed while still joinable ends the program.
        watch.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watch; // last, so that it starts once the rest is made
};

class Reports : public WindowTest {
protected:
    static void Write_Layout(const QString& layout)
    {
        const QString path = In_Application_Folder("Reports/Test.rpt");
        Delete_File(path);
        Create_Private_File(path, layout.toUtf8());
    }

    // Each toll costs 1.5, so the expected total follows from the number of rows: 56 tolls make
    // 84.00.
    static void Add_Tolls(int count)
    {
        QStringList lines;
        for (int code = 1; code <= count; ++code)
            lines << QString("%1|Gate%1|1.5").arg(code);
        Add_Rows("TollgateNames", "Code, Name, Amount", lines);
    }

    static void Show(const QString& layout = toll_list, ReportRequest request = {.title = "Tolls"})
    {
        Write_Layout(layout);
        // The name is fixed because the layout was just written there. The table is filled in only
        // when the request leaves it empty, so that a test can ask for a wrong one. A request
        // passed by a test also replaces the default title.
        request.file_name = "Test.rpt";
        if (request.table.isEmpty())
            request.table = "TollgateNames";
        Show_Report(request);
        Settle();
    }

    // Prints the report shown to the queue "Dispatch", whose pages go to `path`.
    bool Print_To_Dispatch(const QString& path)
    {
        QPrinter printer;
        printer.setOutputFileName(path);
        // As a queue would be named; Qt takes only names that its print service knows.
        printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, "Dispatch");
        return Print(workspace.Find<frmReport>()->Shown(), printer);
    }

    // Turns an Error into its description, to be compared as text. Only Error is caught; an
    // exception of another type still fails the test.
    static QString Failure_Of(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Error& error) {
            return error.Description();
        }
        return "no failure";
    }
};

TEST_F(Reports, EveryRowIsPrintedOnceAndTheTotalNeverStandsAlone)
{
    Add_Tolls(56);
    QSet<qsizetype> page_counts;
    // Takes one row away at a time, the first pass deleting none, so that the counts pass the
    // point where the rows just fill a page and the total no longer fits below them.
    for (int count = 56; count >= 50; --count) {
        Open_Database().Execute("DELETE FROM TollgateNames WHERE Code > ?", {count});
        Show();
        const QStringList pages = Report_Pages();
        page_counts << pages.size();
        EXPECT_EQ(pages.join("").count("Gate"), count);
        // On each page the headings must be followed directly by a row. A last page with nothing
        // but the total would fail here.
        EXPECT_THAT(pages, Each(Has("Name Amount\nGate")));
        EXPECT_THAT(pages.last(), Has(QString("Gate%1 1.50\nTotal %2\nSheet %3/%3\n")
                                          .arg(count)
                                          .arg(count * 1.5, 0, 'f', 2)
                                          .arg(pages.size())));
    }
    EXPECT_EQ(page_counts.size(), 2) << "The counts must lie around the number of rows that fills a page.";
}

TEST_F(Reports, AGroupKeepsItsHeaderOnEveryPageAndSumsOnlyItself)
{
    // Codes 1 to 99 form the first group, 99 times 1.5 or 148.50, and 100 and 101 the second,
    // 3.00. The first is longer than a page, so its header has to be repeated.
    Add_Tolls(101);
    Show(toll_list + R"(group Hundred
section group_header
    text "Hundred {Hundred}"
section group_footer
    text "{Report.Count} for {Sum.Amount:money}")");

    const QStringList pages = Report_Pages();
    EXPECT_THAT(pages, Each(Has("Name Amount\nHundred ")));
    EXPECT_THAT(pages.join(""),
                AllOf(Has("Gate99 1.50\n99 for 148.50\n"), Has("Gate101 1.50\n2 for 3.00\nTotal 151.50")));
}

// The same text read twice is one group; a Null goes with the line above.
TEST_F(Reports, AGroupEndsWhereItsTextChangesInAnyLetter)
{
    // The amounts are distinct enough for a sum to show which rows went into it: 7.00 can only be
    // 1 + 2 + 4, so the row without a name was counted with North.
    Add_Rows("TollgateNames", "Code, Name, Amount",
             {"1|North|1", "2|North|2", "3||4", "4|north|8", "5|North|16", "6|Gate 6|32.5"});
    Show(R"(
table TollgateNames
query Rows
    SELECT Code, NULLIF(Name, '') AS Name, Amount FROM TollgateNames ORDER BY Code
group Name
column "Code" "{Code}"
column "Amount" "{Amount:money}" width=12 figure
include Table.inc
section group_footer
    text "{Report.Count} from {Code}: {Sum.Amount:money}")");
    // In a group footer {Code} is that of the group's first row. Rows 4 and 5 differ only in a
    // capital letter and still form two groups, and row 5 does not rejoin the North of rows 1 and
    // 2.
    EXPECT_THAT(Report_Text(), AllOf(Has("3 from 1: 7.00\n"), Has("1 from 4: 8.00\n"),
                                     Has("1 from 5: 16.00\n"), Has("1 from 6: 32.50\n")));
}

// Money and counts are both stored as whole numbers: a sum is the one or the other as its column is declared,
// whatever rows there are, and read the other way it names its column. One of an expression reads either way.
TEST_F(Reports, ASumIsOfTheKindThatItsColumnIsDeclared)
{
    Add_Rows("TollgateNames", "Code, Name, Amount", {"1|North|1.5", "2|South|2"});
    const auto show_sums = [this](const QString& sums, const QString& selection = {}) {
        Show(R"(
table TollgateNames
query Rows
    SELECT Code, Amount, Amount * 2 AS Twice FROM TollgateNames WHERE {selection}
column "Code" "{Code}"
include Table.inc
section report_footer
    text ")" + sums +
                 '"',
             {.record_selection = selection});
    };
    show_sums("Codes {Sum.Code}, amounts {Sum.Amount:money}, twice {Sum.Twice:money}");
    EXPECT_THAT(Report_Text(), Has("Codes 3, amounts 3.50, twice 7.00"));
    // No toll has code 9, so the sum is taken over no rows and must still print as an amount.
    show_sums("Amounts {Sum.Amount:money}", "{TollgateNames.Code} = 9");
    EXPECT_THAT(Report_Text(), Has("Amounts 0.00"));

    const std::pair<QString, QString> misreadings[] = {
        {"{Sum.Code:money}", "The column Code holds no amount."},
        {"{Sum.Amount}", "The column Amount holds an amount, not a number or a text."},
        {"{Sum.Twice}", "The column Twice holds an amount, not a number or a text."},
        {"{Sum.Gone}", "The column Gone is missing."},
    };
    for (const auto& [sums, message] : misreadings) {
        // Each misreading is tried with rows and without, because the kind of a column must not
        // depend on the data that happens to be read.
        for (const QString& selection : {QString(), QString("{TollgateNames.Code} = 9")})
            EXPECT_THAT(Failure_Of([&, &sums = sums] { show_sums(sums, selection); }), Has(message))
                << sums.toStdString() << ' ' << selection.toStdString();
    }
}

TEST_F(Reports, NamesWrapFiguresShrinkAndTypedTextIsNeverMarkup)
{
    Add_Rows("TollgateNames", "Code, Name, Amount",
             {"1|" + QString("Wide ").repeated(60) + "|123456789012.25"});
    // Formula_Literal quotes its text, so the apostrophes and the Chr(13) inside it are printed as
    // typed. Only the Chr(13) joined on outside the literal is carried out, and puts "end" on a
    // line of its own.
    Show(toll_list,
         {.formulas = {{"Note", Formula_Literal("It's {Name} | <b>\r\n' + Chr(13)") + "+Chr(13)+'end'"}}});
    EXPECT_EQ(Report_Text().count("Wide"), 60);
    EXPECT_THAT(Report_Text(),
                AllOf(Has("Total 123456789012.25"), Has("Note: It's {Name} | <b>\n' + Chr(13)\nend\n")));

    // A note of 250 lines is far longer than the fifty-odd rows that fill a page, and no line of
    // it may be lost at a page's end.
    Show(toll_list, {.formulas = {{"Note", Formula_Literal(QString("x\n").repeated(250))}}});
    EXPECT_EQ(Report_Text().count('x'), 250);
}

TEST_F(Reports, AFaultIsNamedAndLeavesTheViewerAsItWas)
{
    Add_Tolls(1);
    Show();
    const QString shown = Report_Text();
    // The addition is appended to the layout and the request goes with it, so a case can be at
    // fault in either. Names of formulas are compared with their case: "note" does not find Note.
    const struct {
        QString addition;
        ReportRequest request;
        QString message;
    } cases[] = {
        {"", {.table = "Bill"}, "Test.rpt has no table Bill."},
        {"", {.formulas = {{"note", "''"}}}, "Test.rpt has no formula note."},
        {"", {.pictures = {{"picFirm", true}}}, "Test.rpt has no picture picFirm."},
        {"", {.formulas = {{"Note", "'a' + "}}}, "The formula 'a' +  is not understood."},
        {"", {.formulas = {{"Note", "'it's'"}}}, "The formula 'it's' is not understood."},
        {"", {.record_selection = "{TollgateNames.Code} = 1 OR 1"}, "= 1 OR 1 is not understood."},
        {"circle", {}, "Test.rpt, line 13: circle is not understood."},
        {"line widht=3", {}, "line 13: widht is not understood."},
        {"line top=nan", {}, "line 13: nan is not a number"},
        {"text \"open", {}, "line 13: A quotation mark"},
        {"text {Name:gold}", {}, "line 13: {Name:gold} is not a field."},
        {"text {Nome}", {}, "Test.rpt: The column Nome is missing."},
        {"include Test.rpt", {}, "Test.rpt includes itself."},
        {"include Gone.inc", {}, "Gone.inc"},
        {"picture Gone.png", {}, "Gone.png"},
        {"picture Table.inc", {}, "Table.inc is not a picture."},
        {"query Firm\n SELECT * FROM Firms", {}, "Firms"},
        {"padding 6\nsection detail\ncells value", {}, "line 15: A column is too narrow for its padding."},
    };
    for (const auto& fault : cases)
        EXPECT_THAT(Failure_Of([&] { Show(toll_list + fault.addition, fault.request); }), Has(fault.message));
    // Calls Show_Report directly, since Show would put Test.rpt in place of the missing file's
    // name.
    EXPECT_THAT(Failure_Of([] { Show_Report({.file_name = "Gone.rpt"}); }), Has("Gone.rpt"));

    // A failed report must not remain the current one, and the viewer must go on showing the pages
    // from before the faults.
    EXPECT_FALSE(Current_Report);
    EXPECT_EQ(Report_Text(), shown);
}

TEST_F(Reports, ALayoutOnlyReadsAndIsStoppedWhereItWouldDoMore)
{
    Add_Tolls(2);
    // Puts a second query ahead of Rows. It works on a copy, because QString::replace changes the
    // string it is called on.
    const auto with_query = [](const QString& sql) {
        return QString(toll_list).replace("formula Note\n", "formula Note\nquery Change\n    " + sql + '\n');
    };
    const QString attached = folder.filePath("other.db");
    const QString refused =
        "Test.rpt: The query Change failed. It may only read; it was refused, and nothing was changed.";
    // The list goes beyond changes to rows: it also has statements that alter the schema, the
    // connection, the transaction or the file. A second statement that would write gets the
    // refusal, while two that only read get the message about a single statement.
    const std::pair<QString, QString> statements[] = {
        {"UPDATE TollgateNames SET Amount = 1, Name = 'x'", refused},
        {"DELETE FROM TollgateNames", refused},
        {"INSERT INTO TollgateNames (Code, Name) VALUES (9, 'x')", refused},
        {"REPLACE INTO TollgateNames (Code, Name) VALUES (1, 'x')", refused},
        {"WITH gone AS (SELECT 1) DELETE FROM TollgateNames", refused},
        {"DROP TABLE Bill_Attachments", refused},
        {"CREATE TABLE Extra (Code)", refused},
        {"CREATE TEMP TABLE Extra (Code)", refused},
        {"ALTER TABLE Bill ADD Extra TEXT", refused},
        {"CREATE INDEX Extra ON Bill (Remarks)", refused},
        {"PRAGMA user_version = 4242", refused},
        {"PRAGMA table_info(Bill)", refused},
        {"ATTACH '" + attached + "' AS other", refused},
        {"BEGIN", refused},
        {"SAVEPOINT kept", refused},
        {"VACUUM", refused},
        {"REINDEX", refused},
        {"ANALYZE", refused},
        {"SELECT load_extension('gone')", refused},
        {"SELECT sqlcipher_export('main')", refused},
        {"SELECT Name FROM TollgateNames; DELETE FROM TollgateNames", refused},
        {"SELECT Name FROM TollgateNames; SELECT Code FROM TollgateNames",
         "Test.rpt: The query Change failed. It must hold one statement only; it was not run."},
    };
    // Comparing the bytes of the whole database file also shows changes that no table would
    // reveal, such as that of user_version.
    const QByteArray year = Read_File(Year_Database_Path);
    for (const auto& [sql, message] : statements)
        EXPECT_EQ(Failure_Of([&, &sql = sql] { Show(with_query(sql)); }), message) << sql.toStdString();
    EXPECT_EQ(Read_File(Year_Database_Path), year);
    // SQLite creates the file of an attached database when it is missing, so its absence shows
    // that ATTACH had no effect.
    EXPECT_FALSE(QFile::exists(attached));

    // The opposite case: functions, a cast, LIKE and a closing comment are all reading and must
    // pass. The pages still come from Rows, with both tolls in the total.
    Show(with_query("SELECT NULLIF(TRIM(Name), '') AS Name, IFNULL(SUM(Amount), 0), SUBSTR(Name, 1, 2), "
                    "CAST(Code AS TEXT) FROM TollgateNames WHERE Name LIKE 'gate*' -- the gates"));
    EXPECT_THAT(Report_Text(), Has("Gate2 1.50\nTotal 3.00"));
    // What the program itself writes before a print is not held back.
    Open_Database().Execute("DELETE FROM TollgateNames WHERE Code = 2");
    Show();
    EXPECT_THAT(Report_Text(), Has("Gate1 1.50\nTotal 1.50"));
}

TEST_F(Reports, LookUpsCountFromOneAndOnlyTheSectionIgnoresCase)
{
    // Bill is the second table and SubTitle the first formula. The name picFirm is given twice, to
    // the second object of detail and to the first of stamp.
    Write_Layout("table A\ntable Bill\nformula SubTitle\n"
                 "section detail\nline\ntext x name=picFirm\nsection stamp\npicture p.png name=picFirm");
    const Report report = Report_Engine->Open("Test.rpt");
    EXPECT_THAT(
        (std::array{Get_Table_Index(report, "Bill"), Get_Formula_Index(report, "SubTitle"),
                    Get_Object_Section_Index(report, "PICFIRM"), Get_Object_Index(report, "picFirm")}),
        ElementsAre(2, 1, 2, 2));
    // 0 stands for not found, which is why the positions count from one. It is also the answer for
    // an empty report.
    EXPECT_THAT((std::array{Get_Table_Index(report, "bill"), Get_Formula_Index(report, "subtitle"),
                            Get_Object_Index(report, "PICFIRM"), Get_Object_Section_Index({}, "picFirm")}),
                Each(0));
}

TEST_F(Reports, TheViewerIsWorkedByKeyboardAndGivesTheFocusBack)
{
    // A small form that asks for a report from its own button, so that there is a place for the
    // focus to return to. The button is held by BusyButton until Show returns.
    struct Producer : Form {
        Producer() : Form("frmProducer", "Producer")
        {
            auto* cmdAsk = Named<Button>(this, "cmdAsk", "&Print");
            On_Click(cmdAsk, [cmdAsk] {
                const BusyButton busy(cmdAsk);
                Show();
            });
            setLayout(Line({Named<Button>(this, "cmdOther", "Other"), cmdAsk}));
        }
    };
    Add_Tolls(120);
    Open<Producer>();
    Type("{Alt+P}");
    EXPECT_EQ(Front_Window()->windowTitle(), "Tolls");
    EXPECT_EQ(Enabled("cmdFirst cmdPrevious cmdNext cmdLast"), "cmdNext cmdLast");

    // Each step starts from the page where the one before it ended. {Home} goes from page 2 to
    // page 1 at first, but stays on page 2 once {Alt+Z} has been pressed.
    const std::pair<QString, QString> steps[] = {
        {"{Alt+N}", "Page 2 of 3"}, {"{Alt+L}", "Page 3 of 3"},          {"{Alt+R}", "Page 2 of 3"},
        {"{Home}", "Page 1 of 3"},  {"{PgDown}{PgDown}", "Page 2 of 3"}, {"{Alt+Z}{Home}", "Page 2 of 3"},
        {"{Alt+L}", "Page 3 of 3"}};
    for (const auto& [keys, position] : steps) {
        Type(keys);
        EXPECT_EQ(Text_Of("lblPage"), position) << keys.toStdString();
    }

    Show(toll_list, {.title = "One Toll", .record_selection = "{TollgateNames.Code} = 7"});
    // The second report takes over the open viewer: the forms are still the producer and one
    // viewer.
    EXPECT_EQ(workspace.Forms().size(), 2);
    EXPECT_EQ(Front_Window()->windowTitle(), "One Toll");
    EXPECT_EQ(Text_Of("lblPage"), "Page 1 of 1");

    Type("{Esc}");
    EXPECT_EQ(workspace.Forms().size(), 1);
    EXPECT_EQ(Focused(), "cmdAsk");
    // {Enter} works the focused button and so opens the viewer again, which {Alt+C} then closes.
    Type("{Enter}{Alt+C}");
    EXPECT_EQ(Focused(), "cmdAsk");
}

TEST_F(Reports, ThePdfHoldsWhatWasShownAndReplacesAFileOnlyWhenTold)
{
    Add_Tolls(2);
    Show(toll_list, {.record_selection = "{TollgateNames.Code} = 2"});
    // Changes the rows after the report was shown. The PDF must still say Gate2, so it cannot come
    // from a fresh query.
    Open_Database().Execute("UPDATE TollgateNames SET Name = 'Changed'");

    const QString path = Write_File("tolls.pdf", "earlier");
    // Three saves take three paths but only two answers: the first is declined, the second fails
    // on its missing folder without a question, and the third is allowed to replace the file.
    desktop.paths = {path, folder.filePath("nowhere/tolls.pdf"), path};
    desktop.answers = {false, true};
    Type("{Alt+D}");
    EXPECT_EQ(Read_File(path), "earlier");
    Type("{Alt+D}{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre(Has("Replace it?"), Has("nowhere/tolls.pdf"), Has("Replace it?")));
    EXPECT_THAT(Pdf_Pages(path), ElementsAre("Name Amount\nGate2 1.50\nTotal 1.50\nSheet 1/1\n"));

    // The name proposed is the report's, made fit for a file, or else a plain one.
    Show(toll_list, {.title = "Tolls", .saved_name = "Tolls 1/2:\t\"Hosur\" <x>|?*\\"});
    Type("{Alt+D}");
    // In a folder that exists, since Qt's dialog would otherwise show the working folder.
    EXPECT_TRUE(QFileInfo(desktop.requests.back().folder).isDir());
    EXPECT_THAT(desktop.requests,
                Each(testing::Field(&FileRequest::folder, Not(Has(In_Application_Folder(""))))));
    // The first request came from a report that was given neither a title nor a saved name.
    EXPECT_EQ(desktop.requests.front().file_name, "Report.pdf");
    // Each character that a file name may not hold becomes a hyphen and the tab a space, so the
    // five characters after x turn into five hyphens.
    EXPECT_EQ(desktop.requests.back().file_name, "Tolls 1-2- -Hosur- -x-----.pdf");
}

TEST_F(Reports, ThePrinterGetsThePagesAndCopiesChosen)
{
    Add_Tolls(120);
    Show();
    const QString path = folder.filePath("printed.pdf");
    QPrinter printer;
    printer.setOutputFileName(path);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    Print(workspace.Find<frmReport>()->Shown(), printer);

    const QStringList shown = Report_Pages();
    // Collated copies repeat the whole range, 2, 3, 2, 3; uncollated ones would come as 2, 2, 3,
    // 3. The list counts from 0, so shown[1] is page 2.
    EXPECT_THAT(Pdf_Pages(path), ElementsAre(shown[1], shown[2], shown[1], shown[2]));
}

TEST_F(Reports, WithoutAPrinterThePrintSaysSoAndWritesNoFile)
{
    Add_Tolls(1);
    Show();
    Type("{Ctrl+P}");
    EXPECT_THAT(Messages(), ElementsAre("No printer is set up. Use Save as PDF."));
    // Qt makes a QPrinter write PDF when the system has no printer, so a file could appear in the
    // working folder or the program's own without anyone asking for it.
    for (const QDir& place : {QDir::current(), QDir(In_Application_Folder(""))})
        EXPECT_THAT(place.entryList({"*.pdf"}), IsEmpty()) << place.path().toStdString();

    // With printers the dialog offers them alone.
    desktop.printers = {"Dispatch"};
    In_Dialog("dlgPrint", [] {
        const auto* printers = Front_Window()->findChild<QComboBox*>("printers");
        ASSERT_TRUE(printers);
        EXPECT_EQ(printers->findText("Print to File (PDF)"), -1);
    });
    Type("{Ctrl+P}");
    // Messages hands over what has gathered since it was last called, so the earlier one about the
    // missing printer is not seen here.
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Reports, APrinterThatTakesNoJobIsNamedAndNothingIsPrinted)
{
    Add_Tolls(1);
    Show();
    const QString path = folder.filePath("printed.pdf");
    const auto print = [&] { Print_To_Dispatch(path); };

    // The printer is refused before a page is written, so there must be no file. The second half
    // lets this check pass and has the job itself turned down, which gives a different message.
    desktop.refusing["Dispatch"] = "It does not accept jobs.";
    EXPECT_EQ(Failure_Of(print),
              "The printer Dispatch cannot print now. It does not accept jobs. Nothing was printed.");
    EXPECT_FALSE(QFile::exists(path));

    desktop.refusing.clear();
    desktop.job_refusal = "Destination \"Dispatch\" is not accepting jobs.";
    EXPECT_EQ(Failure_Of(print), "The printer Dispatch did not take the job. Destination \"Dispatch\" is not "
                                 "accepting jobs. Nothing was printed.");
}

TEST_F(Reports, APrinterThatIsStoppedIsNamedBeforeItsQueueHoldsTheJob)
{
    Add_Tolls(1);
    Show();
    const QString path = folder.filePath("printed.pdf");
    const auto print = [&] { return Print_To_Dispatch(path); };
    const struct {
        QString reason;
        QString question;
    } stops[] = {
        {"paused",
         "The printer Dispatch is stopped (paused). The job will wait in its queue until the printer "
         "is started again. Print now?"},
        {"",
         "The printer Dispatch is stopped. The job will wait in its queue until the printer is started again. "
         "Print now?"},
    };
    // The reason is shown in brackets, and an empty one leaves the brackets out as well. A refusal
    // by the clerk makes Print return false instead of throwing.
    for (const auto& [reason, question] : stops) {
        desktop.stopped["Dispatch"] = reason;
        desktop.answers = {false};
        EXPECT_FALSE(print());
        EXPECT_THAT(Messages(), ElementsAre(question));
        EXPECT_FALSE(QFile::exists(path));
    }
    // The printer is still stopped here, but the clerk agrees, so the job is printed after the one
    // question.
    desktop.answers = {true};
    EXPECT_TRUE(print());
    EXPECT_THAT(Messages(), testing::SizeIs(1));
    EXPECT_EQ(Pdf_Pages(path), Report_Pages());

    desktop.stopped.clear();
    EXPECT_TRUE(print());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Reports, AnOutputCountsItsPagesAndWhenStoppedLeavesNothing)
{
    Add_Tolls(120);
    Show();
    const Document& shown = workspace.Find<frmReport>()->Shown();
    std::vector<std::pair<int, int>> told;
    // Builds a progress callback that records each call and asks to stop once the given number of
    // pages is done. The page is captured by value, because the callback outlives this call.
    const auto stopping_at = [&told](int page) {
        return [&told, page](int done, int total) {
            told.emplace_back(done, total);
            return done < page;
        };
    };

    const QString path = Write_File("tolls.pdf", "earlier");
    EXPECT_FALSE(Save_As_Pdf(shown, path, stopping_at(2)));
    // The callback is asked before the first page and again after each one except the last. That
    // is why stopping at page 2 of 3 cancels the save, while stopping at 3 never takes effect and
    // the save completes.
    EXPECT_THAT(told, ElementsAre(Pair(0, 3), Pair(1, 3), Pair(2, 3)));
    EXPECT_EQ(Read_File(path), "earlier");
    // Hidden files are listed too, so that a temporary file left beside the target would be found.
    EXPECT_THAT(QDir(folder.path()).entryList({"tolls*"}, QDir::Files | QDir::Hidden),
                ElementsAre("tolls.pdf"));
    told.clear();
    EXPECT_TRUE(Save_As_Pdf(shown, path, stopping_at(3)));
    EXPECT_THAT(told, ElementsAre(Pair(0, 3), Pair(1, 3), Pair(2, 3)));
    EXPECT_EQ(Pdf_Pages(path), Report_Pages());

    // Qt's printer sends what it has, so the job is taken back.
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, "Dispatch");
    EXPECT_FALSE(Print(shown, printer, stopping_at(1)));
    EXPECT_THAT(desktop.withdrawn, ElementsAre("Dispatch"));
}

// The PDF writer itself ignores a failed write.
TEST_F(Reports, APdfThatTheDiskCannotHoldLeavesTheEarlierFile)
{
    Add_Tolls(120);
    Show();
    const QString path = Write_File("tolls.pdf", "earlier");
    const auto save = [&] {
        // As a full disk would: writes beyond a few kilobytes fail.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit unlimited = limit;
        // Only the soft limit is lowered, since a process without privileges can raise that again
        // but not a hard limit. With SIGXFSZ ignored, a write beyond it returns an error instead
        // of ending the process.
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The limit holds for the whole process, so it has to be lifted even when Save_As_Pdf
        // throws, or later writes would fail too.
        const auto lift = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &unlimited); });
        Save_As_Pdf(workspace.Find<frmReport>()->Shown(), path);
    };
    EXPECT_THAT(Failure_Of(save), Has("Cannot write " + path + ": "));
    EXPECT_EQ(Read_File(path), "earlier");
    EXPECT_THAT(QDir(folder.path()).entryList({"tolls*"}, QDir::Files | QDir::Hidden),
                ElementsAre("tolls.pdf"));
}

TEST_F(Reports, AQueryThatNeverEndsIsStoppedByCancelAndTheViewerStaysAsItWas)
{
    Add_Tolls(3);
    Show();
    const QStringList shown = Report_Pages();
    QTimer cancel;
    // With an interval of 0 the timer fires whenever events are handled, so it finds the progress
    // window as soon as the reading report lets events through. It stops itself first, so that
    // Cancel is clicked once.
    cancel.callOnTimeout([&] {
        for (QWidget* dialog : QApplication::topLevelWidgets())
            if (dialog->windowTitle() == "Reading the report") {
                cancel.stop();
                // As after the first second.
                dialog->show();
                Settle();
                Click("cmdCancel");
            }
    });
    cancel.start(0);
    // The recursion counts upwards from 1 and the condition wants a number below 0, so no row ever
    // arrives. Cancel must therefore interrupt the statement itself, not wait for a pause between
    // rows.
    const QString endless = R"(
table TollgateNames
query Rows
    WITH RECURSIVE Counted(Number) AS (SELECT 1 UNION ALL SELECT Number + 1 FROM Counted)
    SELECT Number AS Name FROM Counted WHERE Number < 0
column "Name" "{Name}"
include Table.inc
)";
    {
        const Deadline deadline(std::chrono::seconds(10), "The report's never-ending query");
        // Cancelling is the clerk's choice and not a fault, so no Error may come out of it.
        EXPECT_EQ(Failure_Of([&] { Show(endless); }), "no failure");
    }
    EXPECT_EQ(Report_Pages(), shown);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Reports, APdfThatCannotBeSavedNamesTheFileOrFolderChosen)
{
    Add_Tolls(1);
    Show();
    const QString missing = folder.filePath("nope");
    const QString held = folder.filePath("held.pdf");
    // A folder that stands where the file is to go cannot be replaced by it.
    QDir(folder.path()).mkpath("held.pdf/inside");
    // The message blames the folder when that is what is missing, and otherwise gives the system's
    // own reason for the file.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {missing + "/tolls.pdf",
         "Cannot save " + missing + "/tolls.pdf: the folder " + missing + " does not exist."},
        {held, "Cannot save " + held + ": Is a directory."},
    };
    for (const auto& [path, message] : cases)
        EXPECT_EQ(Failure_Of([&, &path = path] { Save_As_Pdf(workspace.Find<frmReport>()->Shown(), path); }),
                  message);
}

TEST_F(Reports, TheViewerStaysOpenWhileItSavesAndCanBeCancelled)
{
    Add_Tolls(120);
    Show();
    const QString path = folder.filePath("tolls.pdf");
    desktop.paths = {path, path};

    // While the pages are painted the clerk presses Esc and asks again, then cancels.
    auto* watch = new QTimer(&workspace);
    // Looks on each turn of the event loop until the progress dialog exists, and acts once.
    QObject::connect(watch, &QTimer::timeout, [this, watch] {
        auto* progress = workspace.findChild<QProgressDialog*>("dlgProgress");
        if (!progress)
            return;
        watch->stop();
        EXPECT_EQ(progress->labelText(), "Saving as PDF: 0 of 3");
        // Both keys must be ignored during a save: {Esc} would close the viewer whose document is
        // being written, and {Alt+D} would start a second save. The counts of forms and requests
        // below show that neither happened.
        Type("{Esc}{Alt+D}");
        // As after the first second.
        progress->show();
        Settle();
        progress->cancel();
    });
    watch->start(0);
    Type("{Alt+D}");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(workspace.Forms().size(), 1);
    EXPECT_EQ(desktop.requests.size(), 1);
    EXPECT_EQ(Focused(), "CRViewer");

    // The timer has stopped, so this save takes the second path and runs to its end, which shows
    // that the cancelled one left the viewer fit for use.
    Type("{Alt+D}");
    EXPECT_EQ(Pdf_Pages(path), Report_Pages());
}

} // namespace
} // namespace corvanel
