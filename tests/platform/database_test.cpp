#include "platform/error_report.h"
#include "platform/files.h"
#include "platform/recordset.h"
#include "support/data_test.h"

#include <QDir>

namespace corvanel {
namespace {

using Databases = DataTest;

TEST_F(Databases, AFileThatCannotBeUsedIsReportedAndLeftAlone)
{
    Add_Rows("TollgateNames", "Code, Name", {"1|Attibele"});
    const QByteArray sound = Read_File(Year_Database_Path);
    QByteArray damaged = sound;
    for (qsizetype place = sound.size() / 2; place < sound.size(); place += 500)
        damaged[place] = static_cast<char>(~damaged[place]);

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
        const QString& key = password;
        EXPECT_FALSE(
            Guarded("Test", "Read", [&] { Database(path, key).Select("SELECT * FROM ReportBillStatus"); }));
        EXPECT_THAT(Messages(), ElementsAre(AllOf(Has(path), Has(advice))));
        EXPECT_EQ(Read_File(path), content);
        Database::Close(path);
    }

    const QString missing = folder.filePath("missing.MDB");
    EXPECT_THROW(Open_Database(missing), Error);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Databases, NothingInDataCanBeReadWithoutThePassword)
{
    Add_Rows("TollgateNames", "Code, Name", {"1|Attibele"});
    const QDir data(In_Application_Folder("Data"));
    EXPECT_THAT(data.entryList(QDir::Files), ElementsAre("Corvanel2024.MDB", "General.mdb"));
    for (const QFileInfo& file : data.entryInfoList(QDir::Files))
        for (const char* plain : {"SQLite", "CREATE TABLE", "Attibele", "argon2"})
            EXPECT_FALSE(Read_File(file.filePath()).contains(plain)) << plain;
}

TEST_F(Databases, ALiveConnectionNeverOutlastsItsFile)
{
    const Database year = Open_Database();
    const QString copy = folder.filePath("copy");
    Copy_File(Year_Database_Path, copy);
    Add_Rows("TollgateNames", "Code", {"1"});

    Rename(copy, Year_Database_Path);
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames", year), IsEmpty());
    Delete_File(Year_Database_Path);
    EXPECT_THROW(year.Insert("TollgateNames", {{"Code", 2}}), Error);
}

TEST_F(Databases, AFailedTransactionStoresNothing)
{
    const Database year = Open_Database();
    const auto fail_after_insert = [&] {
        year.Insert("TollgateNames", {{"Code", 2}});
        year.Execute("DELETE FROM NoSuchTable");
    };
    EXPECT_THROW(year.Transaction(fail_after_insert), Error);
    year.Transaction([&] {
        year.Insert("TollgateNames", {{"Code", 1}});
        EXPECT_THROW(year.Transaction(fail_after_insert), Error);
    });
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), ElementsAre("1"));
}

TEST_F(Databases, OnlyTheDeletionOfCopiesLeavesTheFreedSpaceUnerased)
{
    const Database year = Open_Database();
    const auto erasing = [&] { return year.Select_Value("PRAGMA secure_delete").Whole(); };
    const qint64 as_built = erasing();
    Add_Rows("TollgateNames", "Code", {"1", "2", "3"});
    EXPECT_EQ(year.Delete_Copies("DELETE FROM TollgateNames WHERE Code <= ?", {2}), 2);
    EXPECT_THROW(year.Delete_Copies("DELETE FROM NoSuchTable"), Error);
    year.Transaction([&] { year.Delete_Copies("DELETE FROM TollgateNames"); });
    EXPECT_EQ(erasing(), as_built);
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), IsEmpty());
}

TEST_F(Databases, AConnectionIsNeverDroppedInTheMiddleOfATransaction)
{
    const Database year = Open_Database();
    const std::function<void()> closes[] = {[] { Database::Close(Year_Database_Path); },
                                            [] { Database::Close_All(); }};
    for (qint64 code = 1; const auto& close : closes) {
        year.Transaction([&] {
            year.Insert("TollgateNames", {{"Code", code}});
            EXPECT_THROW(close(), Error);
            year.Insert("TollgateNames", {{"Code", code + 10}});
        });
        ++code;
    }
    EXPECT_THAT(Lines("SELECT Code FROM TollgateNames ORDER BY Code"), ElementsAre("1", "2", "11", "12"));
}

TEST_F(Databases, AFullDiskIsReportedInWords)
{
    const Database year = Open_Database();
    year.Execute_Script("PRAGMA max_page_count = 1");
    Guarded("Test", "Fill", [&] {
        year.Transaction([&] {
            year.Insert("TollgateNames", {{"Name", "fits"}});
            year.Insert("TollgateNames", {{"Name", QString(100'000, 'x')}});
        });
    });
    EXPECT_THAT(Messages(), ElementsAre(Has("the disk is full")));
    EXPECT_THAT(Lines("SELECT Name FROM TollgateNames"), IsEmpty());
}

TEST_F(Databases, TheErrorReportShowsValuesButNoSecret)
{
    const auto insert = [] {
        Open_Database().Insert("Users",
                               {{"Name", "O'Brien?"}, {"Password", Value::Secret("hash")}, {"Code", 7}});
    };
    Guarded("basMain", "Add", insert, Query::Shown);
    Guarded("basMain", "Add", insert);
    const QString report = "basMain: Error in Add().\nDescription: no such table: Users(3001)";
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
    // An expression has no declared type, and a Null reads the same either way.
    EXPECT_EQ(bill["Kms"].Money(), Currency::From_Raw(120));
    EXPECT_EQ(bill["Amount"].Whole(), Rs("845.60").Raw());
    EXPECT_EQ(bill["Remarks"].Money(), Currency());
    year.Update("Bill", {{"Remarks", Value()}, {"TotalAmount", Rs("845.60")}, {"TotalKms", 120}},
                {"Code", 1});

    const struct {
        std::function<void()> misuse;
        QString column;
    } cases[] = {
        {[&] { bill["TotalKms"].Money(); }, "TotalKms"},
        {[&] { bill["TotalAmount"].Whole(); }, "TotalAmount"},
        {[&] { bill["TotalAmount"].Text(); }, "TotalAmount"},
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
             Recordset(year, "Bill", "Code").Append({{"Code", 2}, {"GrandTotal", "845.60"}});
         },
         "GrandTotal"},
        {[&] { year.Select_Wholes("SELECT Code, TotalAmount FROM Bill", {}, [](auto) {}); }, "TotalAmount"},
    };
    for (const auto& [misuse, column] : cases) {
        try {
            misuse();
            ADD_FAILURE() << column.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.Description(), Has("The column " + column + ' '));
        }
    }
    EXPECT_THAT(Lines("SELECT Code, TotalKms, TotalAmount, GrandTotal, Remarks FROM Bill"),
                ElementsAre("1|120|845.6||"));
}

// A value bound straight into a column must suit the column's declared type, whatever the statement; one
// that is compared, or that the engine computes with, is the engine's own.
TEST_F(Databases, EveryValueBoundIntoAColumnIsCheckedWhateverTheStatement)
{
    const Database year = Open_Database();
    Add_Rows("TollgateNames", "Code, Name, Amount", {"1|Attibele|40"});
    year.Execute("UPDATE TollgateNames SET Name = ? WHERE Amount = ? AND Code = ?",
                 {"Attibele Toll", Rs("40"), 1});
    year.Execute("UPDATE TollgateNames SET Amount = Amount + ?, Code = Code * ?", {Rs("1.50"), 1});
    year.Execute("INSERT INTO TollgateNames (Code, Name, Amount) VALUES (?, ?, ?)", {2, "Hosur", Rs("25")});
    year.Execute("INSERT INTO TollgateNames SELECT ?, ?, ?", {3, "Krishnagiri", Value()});
    const QStringList stored = {"1|Attibele Toll|41.5", "2|Hosur|25", "3|Krishnagiri|"};
    EXPECT_THAT(Lines("SELECT Code, Name, Amount FROM TollgateNames ORDER BY Code"),
                ElementsAre(stored[0], stored[1], stored[2]));

    const struct {
        QString sql;
        Values values;
        QString refusal;
    } cases[] = {
        {"UPDATE TollgateNames SET Code = ?", {Rs("5")}, "The column Code takes no amount."},
        {"update TollgateNames set Name = 'x', Amount = (?) where Code = 1",
         {40},
         "The column Amount takes only an amount."},
        {"UPDATE TollgateNames SET (Name, Code) = (?, ?)",
         {"x", Rs("2")},
         "The column Code takes no amount."},
        {"INSERT INTO TollgateNames VALUES (?, ?, ?)",
         {4, "Hosur", 40},
         "The column Amount takes only an amount."},
        {"INSERT OR REPLACE INTO `TollgateNames` (Amount, \"Code\") VALUES (?, 4), (?, ?)",
         {Rs("1"), Rs("1"), Rs("4")},
         "The column Code takes no amount."},
        {"INSERT INTO TollgateNames (Code, Amount) SELECT ? AS Code, ? FROM TollgateNames",
         {4, "40"},
         "The column Amount takes only an amount."},
        {"WITH One AS (SELECT 1) INSERT INTO TollgateNames (Code, Name) SELECT 4, ? UNION ALL SELECT ?, 'y'",
         {"x", Rs("4")},
         "The column Code takes no amount."},
        {"UPDATE TollgateNames SET Code = ?1", {4}, "cannot be matched with its columns"},
    };
    for (const auto& [sql, values, refusal] : cases) {
        try {
            year.Execute(sql, values);
            ADD_FAILURE() << sql.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.Description(), Has(refusal)) << sql.toStdString();
        }
    }
    EXPECT_THAT(Lines("SELECT Code, Name, Amount FROM TollgateNames ORDER BY Code"),
                ElementsAre(stored[0], stored[1], stored[2]));
}

// Erasing a freed page writes it, and so first keeps what it held in the journal; the deletion of copies
// leaves the freed pages unwritten.
TEST_F(Databases, TheDeletionOfCopiesWritesNoFreedPageAndLeavesOtherDeletionsErasing)
{
    const Database year = Open_Database();
    const QString journal = Year_Database_Path + "-journal";
    const auto journalled = [&](const std::function<void()>& deletion) {
        QStringList lines;
        for (int code = 1; code <= 400; ++code)
            lines << QString("%1|%2|1").arg(code).arg(QString(300, 'x'));
        Add_Rows("TollgateNames", "Code, Name, Amount", lines);
        qint64 size = 0;
        year.Transaction([&] {
            deletion();
            size = QFileInfo(journal).size();
        });
        EXPECT_THAT(Lines("SELECT Code FROM TollgateNames"), IsEmpty());
        return size;
    };
    const qint64 copies = journalled([&] { year.Delete_Copies("DELETE FROM TollgateNames"); });
    const qint64 erased = journalled([&] { year.Execute("DELETE FROM TollgateNames"); });
    EXPECT_LT(copies * 4, erased) << copies << " bytes journalled for the copies, " << erased
                                  << " for others";
}

// The quick reading of many whole numbers reads each as a value would, however it is stored.
TEST_F(Databases, WholeNumbersReadInBulkAreReadAsValuesAre)
{
    const Database year = Open_Database();
    Add_Rows("Bill", "Code, BillNo, TotalKms", {"1|17|120", "2||35"});
    year.Execute("UPDATE Bill SET TotalKms = '42 km' WHERE Code = 2");
    const QString sql = "SELECT Code, BillNo, TotalKms, 2.5 * Code AS Real FROM Bill ORDER BY Code";
    std::vector<std::vector<qint64>> read;
    year.Select_Wholes(sql, {},
                       [&](std::span<const qint64> row) { read.emplace_back(row.begin(), row.end()); });
    std::vector<std::vector<qint64>> as_values;
    for (const Row& row : year.Select(sql)) {
        std::vector<qint64>& values = as_values.emplace_back();
        for (const Value& value : row.All())
            values.push_back(value.Whole());
    }
    EXPECT_EQ(read, as_values);
    EXPECT_THAT(read, ElementsAre(ElementsAre(1, 17, 120, 2), ElementsAre(2, 0, 42, 5)));
}

// Rows that differ in a value, its type, or where one text ends and the next begins, have digests of their
// own; the same rows in another file have the same digests.
TEST_F(Databases, EachDifferentRowHasADigestOfItsOwn)
{
    const QStringList rows = {"1, 'ab', 'c'", "1, 'a', 'bc'", "'1', 'ab', 'c'", "1.0, 'ab', 'c'",
                              "1, 'ab', NULL", "1, 'ab', ''", "1, 'ab', X'63'", "2, 'ab', 'c'",
                              // A text that holds what would stand between two texts.
                              "1, 'a', 'b'", "1, CAST(X'610300000062' AS TEXT)"};
    const auto digests = [&](const Database& database) {
        QStringList read;
        for (const QString& row : rows)
            database.Select_Digests("SELECT " + row, {}, 1, [&](QByteArrayView digest, const Values& kept) {
                read << digest.toByteArray().toHex() + ' ' + kept[0].Text();
            });
        return read;
    };
    const QStringList read = digests(Open_Database());
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), rows.size());
    EXPECT_EQ(read[0].section(' ', 1), "1");
    EXPECT_EQ(digests(Open_General_Database()), read);
}

TEST_F(Databases, TextComparesAndSortsWithoutRegardToCase)
{
    Add_Rows("TollgateNames", "Name", {"b", "Ä", "C", "a"});
    EXPECT_THAT(Get_Names_Or_Values("Name", "TollgateNames"), ElementsAre("a", "b", "C", "Ä"));
    EXPECT_EQ(Get_RecordsCount("TollgateNames", {"Name = ?", {"ä"}}), 1);
}

} // namespace
} // namespace corvanel
