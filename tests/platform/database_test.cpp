/*
 * Runs the database layer against real files: wrong and damaged ones, replaced and deleted ones,
 * and ones that cannot grow. A test usually opens the year's database, changes it through that
 * connection or with Add_Rows, and reads it back with Lines or Line_Of to see what was truly
 * stored. Failures are looked at in two ways, as an Error thrown to the caller, or as the words
 * that Guarded leaves for Messages. Several tests change a setting of the connection or of the
 * whole program, such as the write gate, and some of them also check that the setting is put back.
 */
#include "platform/error_report.h"
#include "platform/files.h"
#include "platform/recordset.h"
#include "support/data_test.h"

#include <QDir>
#include <QScopeGuard>

namespace corvanel {
namespace {

using Databases = DataTest;

TEST_F(Databases, AFileThatCannotBeUsedIsReportedAndLeftAlone)
{
    // The row makes sure that the sound copy holds data of the test's own, not only the tables as
    // built.
    Add_Rows("TollgateNames", "Code, Name", {"1|Attibele"});
    const QByteArray sound = Read_File(Year_Database_Path);
    QByteArray damaged = sound;
    // Inverting a byte always changes it. The first half stays as it was, so the damage lies only
    // in the later pages and not at the start of the file.
    for (qsizetype place = sound.size() / 2; place < sound.size(); place += 500)
        damaged[place] = static_cast<char>(~damaged[place]);

    // An empty file counts as damaged. SQLite by itself would take it for a new database without
    // tables, and the user would hear of a missing table instead.
    const struct {
        QByteArray content;
        QString password;
        const char* advice;
    } cases[] = {{sound, "another password", "another database password"},
                 {QByteArray(4096, 'x'), Database_Password, "not a Corvanel database"},
                 {"", Database_Password, "is damaged"},
                 {sound.left(sound.size() / 2), Database_Password, "is damaged"},
                 {damaged, Database_Password, "is damaged"}};
    for (const auto& [content, password, advice] : cases) {
        const QString path = Write_File("other.MDB", content);
        // An ordinary reference, which the lambda can capture even where a compiler refuses to
        // capture a structured binding.
        const QString& key = password;
        EXPECT_FALSE(
            Guarded("Test", "Read", [&] { Database(path, key).Select("SELECT * FROM ReportBillStatus"); }));
        // Exactly one message for each case, with both the path and the advice in it. The loop
        // relies on Messages giving only what was reported since it was last asked.
        EXPECT_THAT(Messages(), ElementsAre(AllOf(Has(path), Has(advice))));
        EXPECT_EQ(Read_File(path), content);
        // The rounds all use the same path, so the connection to this file must be gone before the
        // next round writes another content there.
        Database::Close(path);
    }

    // SQLite can create a file that it is asked to open. A mistyped path must give an error and
    // not leave an empty database behind.
    const QString missing = folder.filePath("missing.MDB");
    EXPECT_THROW(Open_Database(missing), Error);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Databases, NothingInDataCanBeReadWithoutThePassword)
{
    Add_Rows("TollgateNames", "Code, Name", {"1|Attibele"});
    const QDir data(In_Application_Folder("Data"));
    // The exact list also shows that no journal or other side file stays behind, which might hold
    // pages of the data.
    EXPECT_THAT(data.entryList(QDir::Files), ElementsAre("Corvanel2024.MDB", "General.mdb"));
    // An unencrypted SQLite file begins with its format's name and keeps its CREATE TABLE
    // statements as text. "Attibele" is the row just stored, and "argon2" begins the usual encoded
    // form of an Argon2 password hash.
    for (const QFileInfo& file : data.entryInfoList(QDir::Files))
        for (const char* plain : {"SQLite", "CREATE TABLE", "Attibele", "argon2"})
            EXPECT_FALSE(Read_File(file.filePath()).contains(plain)) << plain;
}

TEST_F(Databases, ALiveConnectionNeverOutlastsItsFile)
{
    const Database year = Open_Database();
    const QString copy = folder.filePath("copy");
    // The copy is taken before the row is added, so the two files can be told apart: a read that
    // still finds code 1 comes from the old file.
    Copy_File(Year_Database_Path, copy);
    Add_Rows("TollgateNames", "Code", {"1"});

    Rename(copy, Year_Database_Path);
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames", year), IsEmpty());
    // On Unix an open file goes on living after its name is deleted. A connection that kept it
    // would accept this insert and lose it with the file, so the insert has to fail.
    Delete_File(Year_Database_Path);
    EXPECT_THROW(year.Insert("TollgateNames", {{"Code", 2}}), Error);
}

TEST_F(Databases, AFailedTransactionStoresNothing)
{
    const Database year = Open_Database();
    // The first statement succeeds and the second fails, so there is something to undo each time.
    const auto fail_after_insert = [&] {
        year.Insert("TollgateNames", {{"Code", 2}});
        year.Execute("DELETE FROM NoSuchTable");
    };
    EXPECT_THROW(year.Transaction(fail_after_insert), Error);
    // The inner failure is caught inside the outer transaction. It must take back only its own
    // code 2, while code 1, inserted before it, is still committed with the outer one.
    year.Transaction([&] {
        year.Insert("TollgateNames", {{"Code", 1}});
        EXPECT_THROW(year.Transaction(fail_after_insert), Error);
    });
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), ElementsAre("1"));
}

// Whoever writes, and however, the gate is asked first and may refuse; a read, or the start of a
// transaction, does not ask.
TEST_F(Databases, EveryWriteAsksTheGateFirst)
{
    const Database year = Open_Database();
    QStringList asked;
    bool refusing = false;
    Set_Write_Gate([&](const QString& path) {
        asked << QFileInfo(path).fileName();
        if (refusing)
            throw Error(error_number::refused, "Not now.");
    });
    // The gate belongs to the program and not to this connection, so it is taken away however the
    // test ends. Otherwise later tests would call a lambda whose captured variables are gone.
    const auto open_gate = qScopeGuard([] { Set_Write_Gate({}); });

    year.Select("SELECT * FROM TollgateNames");
    // Reading user_version and setting secure_delete change nothing in the file, so neither asks.
    // Giving user_version a value, as further down, is a write and does ask.
    year.Execute_Script("SELECT 1; PRAGMA user_version; PRAGMA secure_delete = OFF");
    year.Transaction([] {});
    EXPECT_THAT(asked, IsEmpty());

    year.Insert("TollgateNames", {{"Code", 1}, {"Name", "Attibele"}});
    year.Transaction([&] { year.Execute("UPDATE TollgateNames SET Amount = ?", {Rs("40")}); });
    year.Execute_Script("UPDATE TollgateNames SET Name = 'Bidadi'; PRAGMA user_version = 0");
    Database::Create(folder.filePath("new.MDB"), Database_Password);
    // The insert and the update in the transaction ask once each, the script asks once for each of
    // its two writing statements, and the creation asks with the path of the new file: 1 + 1 + 2 +
    // 1 = 5.
    EXPECT_THAT(asked, ElementsAre("Corvanel2024.MDB", "Corvanel2024.MDB", "Corvanel2024.MDB",
                                   "Corvanel2024.MDB", "new.MDB"));

    refusing = true;
    EXPECT_THROW(year.Transaction([&] { year.Execute("DELETE FROM TollgateNames"); }), Error);
    EXPECT_THROW(year.Execute_Script("DELETE FROM TollgateNames"), Error);
    refusing = false;
    // The name comes from the script and the amount from the transaction before it; neither
    // refused deletion has touched the row.
    EXPECT_EQ(Line_Of("SELECT Code, Name, Amount FROM TollgateNames"), "1|Bidadi|40");
}

TEST_F(Databases, OnlyTheDeletionOfCopiesLeavesTheFreedSpaceUnerased)
{
    const Database year = Open_Database();
    const auto erasing = [&] { return year.Select_Value("PRAGMA secure_delete").Whole(); };
    // The setting is compared with what the connection had at first, not with a fixed value, so
    // the test holds whatever the engine was built with.
    const qint64 as_built = erasing();
    Add_Rows("TollgateNames", "Code", {"1", "2", "3"});
    // Codes 1 and 2 go and are counted. Code 3 stays, so that the deletion inside the transaction
    // still has a row to delete.
    EXPECT_EQ(year.Delete_Copies("DELETE FROM TollgateNames WHERE Code <= ?", {2}), 2);
    // The setting must be put back on the way out of a failure too, or later deletions on this
    // connection would no longer erase.
    EXPECT_THROW(year.Delete_Copies("DELETE FROM NoSuchTable"), Error);
    year.Transaction([&] { year.Delete_Copies("DELETE FROM TollgateNames"); });
    EXPECT_EQ(erasing(), as_built);
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), IsEmpty());
}

TEST_F(Databases, AConnectionIsNeverDroppedInTheMiddleOfATransactionOrAWatch)
{
    const Database year = Open_Database();
    // Both ways of holding a connection are tried with both ways of closing it, four rounds in
    // all. Each round stores its code and that code plus 10, which gives 1 to 4 and 11 to 14.
    const std::function<void(const std::function<void()>&)> holds[] = {
        [&](const auto& work) { year.Transaction(work); },
        [&](const auto& work) { year.Watched([] { return true; }, work); }};
    const std::function<void()> closes[] = {[] { Database::Close(Year_Database_Path); },
                                            [] { Database::Close_All(); }};
    qint64 code = 1;
    for (const auto& hold : holds)
        for (const auto& close : closes) {
            hold([&] {
                year.Insert("TollgateNames", {{"Code", code}});
                EXPECT_THROW(close(), Error);
                // The insert after the refused closing shows that the connection still works, and
                // the stored rows show that the one before it was not lost.
                year.Insert("TollgateNames", {{"Code", code + 10}});
            });
            ++code;
        }
    const auto stored = ElementsAre("1", "2", "3", "4", "11", "12", "13", "14");
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames ORDER BY Code"), stored);

    // Nor is it reopened under a watch when its file is replaced.
    const QString copy = folder.filePath("copy");
    // The copy holds the same eight rows, so once the watch is over the reopened connection finds
    // the same list in the replaced file.
    Copy_File(Year_Database_Path, copy);
    year.Watched([] { return true; },
                 [&] {
                     Rename(copy, Year_Database_Path);
                     EXPECT_THROW(year.Select("SELECT Code FROM TollgateNames"), Error);
                 });
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames ORDER BY Code"), stored);
}

TEST_F(Databases, ANestedWatchAsksItsQuestionBesideTheOuterOneAndTakesAwayOnlyItsOwn)
{
    const Database year = Open_Database();
    // Counting to 100000 keeps the engine busy long enough for it to ask the watch's question
    // while the statement runs. A short statement might end before any question.
    const auto long_statement = [&] {
        year.Select_Value(
            "WITH RECURSIVE Counted(Number) AS (SELECT 1 UNION ALL SELECT Number + 1 FROM Counted"
            " WHERE Number < 100000) SELECT count(*) FROM Counted");
    };
    int outer_asked = 0;
    int inner_asked = 0;
    bool stop = false;
    // The question answers whether to go on: true lets the statement run, false stops it with the
    // number for cancelled. The comma counts the call first and then gives the answer.
    year.Watched([&] { return ++outer_asked, !stop; },
                 [&] {
                     year.Watched([&] { return ++inner_asked, true; }, long_statement);
                     EXPECT_GT(inner_asked, 0);
                     // Only the statement under the inner watch has run so far, so this count
                     // shows that the outer question was asked during it as well.
                     EXPECT_GT(outer_asked, 0);
                     // The inner question is gone; the outer one still stops a statement.
                     const int inner_asked_before = inner_asked;
                     stop = true;
                     EXPECT_THAT(long_statement, testing::Throws<Error>(testing::Property(
                                                     &Error::Number, error_number::cancelled)));
                     EXPECT_EQ(inner_asked, inner_asked_before);
                     stop = false;
                 });
    // With both watches ended, the same long statement must ask nobody. A question left behind
    // would also refer to variables of a caller that may be gone.
    const int asked = outer_asked;
    long_statement();
    EXPECT_EQ(outer_asked, asked);
}

TEST_F(Databases, AFullDiskIsReportedInWords)
{
    const Database year = Open_Database();
    // SQLite does not set this limit below the present size of the file, so 1 means that the file
    // may not grow at all. The short name fits into a page that is there; the text of 100,000
    // letters needs new ones.
    year.Execute_Script("PRAGMA max_page_count = 1");
    Guarded("Test", "Fill", [&] {
        year.Transaction([&] {
            year.Insert("TollgateNames", {{"Name", "fits"}});
            year.Insert("TollgateNames", {{"Name", QString(100'000, 'x')}});
        });
    });
    EXPECT_THAT(Messages(), ElementsAre(Has("the disk is full")));
    // The first insert succeeded, but it goes with the transaction that the full disk cut short.
    EXPECT_THAT(Lines("SELECT Name FROM TollgateNames"), IsEmpty());
}

TEST_F(Databases, TheErrorReportShowsValuesButNoSecret)
{
    const auto insert = [] {
        // The year's database has no Users table, so the insert fails. The name holds a quote,
        // which must be doubled in the report, and a question mark, which must not be taken for
        // the place of the next value.
        Open_Database().Insert("Users",
                               {{"Name", "O'Brien?"}, {"Password", Value::Secret("hash")}, {"Code", 7}});
    };
    Guarded("basMain", "Add", insert, Query::Shown);
    Guarded("basMain", "Add", insert);
    const QString report = "basMain: Error in Add().\nDescription: no such table: Users(3001)";
    // The same failure is reported twice: with the query only where the caller asked for it, and
    // even then with the secret masked.
    EXPECT_THAT(
        Messages(),
        ElementsAre(report +
                        "\nQuery: INSERT INTO Users (Name, Password, Code) VALUES ('O''Brien?', '***', 7)",
                    report));
}

TEST_F(Databases, AColumnIsReadAndWrittenOnlyAsItsDeclaredType)
{
    const Database year = Open_Database();
    Add_Rows("Bill", "Code, TotalKms, TotalAmount", {"1|120|845.60"});
    const Row bill =
        year.Select("SELECT *, SUM(TotalKms) AS Kms, SUM(TotalAmount) AS Amount FROM Bill").front();
    EXPECT_EQ(bill["TotalKms"].Whole(), 120);
    EXPECT_EQ(bill["TotalAmount"].Money(), Rs("845.60"));
    // An expression keeps the kind of an amount that it computes; one of no amount reads either way, and a
    // Null reads the same either way.
    EXPECT_EQ(bill["Amount"].Money(), Rs("845.60"));
    // A sum of kilometres has no kind of its own, so reading it as money takes the 120 as the raw
    // number of a Currency.
    EXPECT_EQ(bill["Kms"].Money(), Currency::From_Raw(120));
    EXPECT_EQ(bill["Remarks"].Money(), Currency());
    // The right types are accepted, and a Null goes into any column. The values are those already
    // stored, so the check at the end still finds the row as it was.
    year.Update("Bill", {{"Remarks", Value()}, {"TotalAmount", Rs("845.60")}, {"TotalKms", 120}},
                {"Code", 1});

    const struct {
        std::function<void()> misuse;
        QString column;
    } cases[] = {
        {[&] { bill["TotalKms"].Money(); }, "TotalKms"},
        {[&] { bill["TotalAmount"].Whole(); }, "TotalAmount"},
        {[&] { bill["TotalAmount"].Text(); }, "TotalAmount"},
        {[&] { bill["Amount"].Whole(); }, "Amount"},
        {[&] {
             year.Insert("Bill", {{"Code", 2}, {"TotalKms", Rs("5")}});
         },
         "TotalKms"},
        {[&] {
             year.Update("Bill", {{"TotalAmount", 845}}, {"Code", 1});
         },
         "TotalAmount"},
        {[&] {
             Recordset(year, "Bill", "Code").Update({{"Remarks", Rs("1")}});
         },
         "Remarks"},
        {[&] {
             // A text is refused for an amount even when it reads like one.
             Recordset(year, "Bill", "Code").Append({{"Code", 2}, {"GrandTotal", "845.60"}});
         },
         "GrandTotal"},
        {[&] { year.Select_Wholes("SELECT Code, TotalAmount FROM Bill", {}, [](auto) {}); }, "TotalAmount"},
        {[&] { year.Select_Wholes("SELECT Code, NULLIF(TotalAmount, 0) AS Due FROM Bill", {}, [](auto) {}); },
         "Due"},
    };
    for (const auto& [misuse, column] : cases) {
        try {
            misuse();
            // Reached only when the misuse did not throw, and names the column at which that
            // happened.
            ADD_FAILURE() << column.toStdString();
        } catch (const Error& error) {
            // The blank after the name makes it match whole, and not as the beginning of a longer
            // column name.
            EXPECT_THAT(error.Description(), Has("The column " + column + ' '));
        }
    }
    // One row, unchanged: the refused inserts left no row 2, and the refused updates altered
    // nothing.
    EXPECT_THAT(Lines("SELECT Code, TotalKms, TotalAmount, GrandTotal, Remarks FROM Bill"),
                ElementsAre("1|120|845.6||"));
}

// Erasing a freed page writes it, and so first keeps what it held in the journal; the deletion of copies
// leaves the freed pages unwritten.
TEST_F(Databases, TheDeletionOfCopiesWritesNoFreedPageAndLeavesOtherDeletionsErasing)
{
    const Database year = Open_Database();
    const QString journal = Year_Database_Path + "-journal";
    // Stores 400 rows of some 300 letters, over 100 KB, so that their deletion frees many pages,
    // and returns how large the journal grew by it.
    const auto journalled = [&](const std::function<void()>& deletion) {
        QStringList lines;
        for (int code = 1; code <= 400; ++code)
            lines << QString("%1|%2|1").arg(code).arg(QString(300, 'x'));
        Add_Rows("TollgateNames", "Code, Name, Amount", lines);
        qint64 size = 0;
        year.Transaction([&] {
            deletion();
            // Measured inside the transaction, because SQLite by default deletes the journal at
            // the commit.
            size = QFileInfo(journal).size();
        });
        EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), IsEmpty());
        return size;
    };
    const qint64 copies = journalled([&] { year.Delete_Copies("DELETE FROM TollgateNames"); });
    // Runs second and on the same connection. Had the deletion of copies left the erasing off, the
    // two sizes would come out alike and the comparison would fail.
    const qint64 erased = journalled([&] { year.Execute("DELETE FROM TollgateNames"); });
    EXPECT_LT(copies * 4, erased) << copies << " bytes journalled for the copies, " << erased
                                  << " for others";
}

// The quick reading of many whole numbers reads each as a value would, however it is stored.
TEST_F(Databases, WholeNumbersReadInBulkAreReadAsValuesAre)
{
    const Database year = Open_Database();
    Add_Rows("Bill", "Code, BillNo, TotalKms", {"1|17|120", "2||35"});
    // The text is no number, so SQLite stores it as text even in a column of whole numbers. Both
    // ways of reading must then take the digits it begins with, 42.
    year.Execute("UPDATE Bill SET TotalKms = '42 km' WHERE Code = 2");
    const QString sql = "SELECT Code, BillNo, TotalKms, 2.5 * Code AS Real FROM Bill ORDER BY Code";
    std::vector<std::vector<qint64>> read;
    // The span does not own its numbers, so they are copied out of it.
    year.Select_Wholes(sql, {},
                       [&](std::span<const qint64> row) { read.emplace_back(row.begin(), row.end()); });
    std::vector<std::vector<qint64>> as_values;
    for (const Row& row : year.Select(sql)) {
        std::vector<qint64>& values = as_values.emplace_back();
        for (const Value& value : row.All())
            values.push_back(value.Whole());
    }
    EXPECT_EQ(read, as_values);
    // A Null reads as 0, and a fraction is cut off: 2.5 * 1 reads as 2, and 2.5 * 2 as 5.
    EXPECT_THAT(read, ElementsAre(ElementsAre(1, 17, 120, 2), ElementsAre(2, 0, 42, 5)));
}

// Rows that differ in a value, its type, or where one text ends and the next begins, have digests of their
// own; the same rows in another file have the same digests.
TEST_F(Databases, EachDifferentRowHasADigestOfItsOwn)
{
    // Most rows are the first one with a single thing changed: the place where one text ends, the
    // 1 as a text or as a real number, or the last value as a Null, an empty text or a blob.
    const QStringList rows = {"1, 'ab', 'c'", "1, 'a', 'bc'", "'1', 'ab', 'c'", "1.0, 'ab', 'c'",
                              "1, 'ab', NULL", "1, 'ab', ''", "1, 'ab', X'63'", "2, 'ab', 'c'",
                              // A text that holds what would stand between two texts.
                              "1, 'a', 'b'", "1, CAST(X'610300000062' AS TEXT)"};
    const auto digests = [&](const Database& database) {
        QStringList read;
        for (const QString& row : rows)
            database.Select_Digests("SELECT " + row, 1, [&](QByteArrayView digest, const Values& kept) {
                read << digest.toByteArray().toHex() + ' ' + kept[0].Text();
            });
        return read;
    };
    const QStringList read = digests(Open_Database());
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), rows.size());
    EXPECT_EQ(read[0].section(' ', 1), "1");
    // A digest depends on the row alone and not on the database that computes it, so rows of two
    // files can be compared by their digests.
    EXPECT_EQ(digests(Open_General_Database()), read);
}

TEST_F(Databases, TextComparesAndSortsWithoutRegardToCase)
{
    Add_Rows("TollgateNames", "Name", {"b", "Ä", "C", "a"});
    // By their codes the capital C would come before a and b. Ä sorts after the plain letters, not
    // beside a.
    EXPECT_THAT(Get_Names_Or_Values("Name", "TollgateNames"), ElementsAre("a", "b", "C", "Ä"));
    // SQLite's own NOCASE folds only the letters A to Z, so finding Ä by ä needs a comparison that
    // knows more letters.
    EXPECT_EQ(Get_RecordsCount("TollgateNames", {"Name = ?", {"ä"}}), 1);
}

} // namespace
} // namespace corvanel
