/*
 * Runs statements on the table TollgateNames to check how amounts are kept apart from plain
 * numbers, both when values are written and when results are read. Writing is tested by the rows
 * left behind or the words of the refusal, reading by the kind of value that comes back. Where the
 * text of a statement does not settle the kind, a refusal is expected and not a guess. The last
 * test needs no database: it compares the writes an engine would report with those read from the
 * text.
 */
#include "platform/error.h"
#include "platform/formats.h"
#include "platform/statement_checks.h"
#include "support/data_test.h"

namespace corvanel {
namespace {

using StatementChecks = DataTest;

// A value bound straight into a column must suit the column's declared type, also through + or COALESCE,
// which keep it as it is; one that is only compared or computed with is the engine's own. A value that may
// reach a column the statement's text does not tell refuses the statement.
TEST_F(StatementChecks, EveryValueThatMayReachAColumnIsCheckedOrRefused)
{
    // This one connection serves all the cases, which matters because the temporary view and
    // trigger below exist only on the connection that made them.
    const Database year = Open_Database();
    // The trigger makes the view writable for the engine, so when the insert into Toll_View fails
    // below, it is the check that refuses it and not SQLite.
    year.Execute_Script("CREATE TEMP VIEW Toll_View AS SELECT Code, Amount FROM TollgateNames;"
                        "CREATE TEMP TRIGGER Toll_View_Insert INSTEAD OF INSERT ON Toll_View BEGIN "
                        "INSERT INTO TollgateNames (Code, Amount) VALUES (NEW.Code, NEW.Amount); END");
    const QString untold =
        "Value 1 of this statement may be written into a column, but into which cannot be told";
    // A case gives either the rows stored or the refusal. In "Code = ? NOTNULL" the amount 5 is
    // only tested and the result 1 is stored, so it passes; "Code = ?" would store the amount
    // itself and is refused. "Amount = Amount + ?" with 1.50 turns 40 into 41.5, while "Amount =
    // +?" with a plain 40 is refused, since the plus hides nothing. "Code * ?" is refused whatever
    // the value, because the text does not tell what kind the product has.
    const struct {
        QString sql;
        Values values;
        QString stored;  // the rows then, as "Code|Name|Amount; ...", or
        QString refusal; // the words that refuse it, when nothing is stored
    } cases[] = {
        {"UPDATE TollgateNames SET Name = ? WHERE Amount = ? AND Code = ?",
         {"Attibele Toll", Rs("40"), 7},
         "7|Attibele Toll|40"},
        {"UPDATE TollgateNames SET Amount = Amount + ?", {Rs("1.50")}, "7|Attibele|41.5"},
        {"UPDATE TollgateNames SET Amount = COALESCE(?, Amount)", {Rs("25")}, "7|Attibele|25"},
        {"UPDATE TollgateNames SET Code = ? NOTNULL", {Rs("5")}, "1|Attibele|40"},
        {"UPDATE TollgateNames SET Code = (SELECT count(*) FROM TollgateNames WHERE Amount > ?)",
         {Rs("10")},
         "1|Attibele|40"},
        {"UPDATE TollgateNames SET (Name, Amount) = (SELECT ?, ?)", {"Hosur", Rs("2")}, "7|Hosur|2"},
        {"INSERT INTO TollgateNames (Code, Name, Amount) VALUES (?, ?, ?)",
         {2, "Hosur", Rs("25")},
         "2|Hosur|25; 7|Attibele|40"},
        {"INSERT INTO TollgateNames SELECT ?, ?, ?",
         {3, "Krishnagiri", Value()},
         "3|Krishnagiri|; 7|Attibele|40"},
        // As the year-end and the reports copy rows.
        {"INSERT INTO main.TollgateNames (Code, Name, Amount) SELECT Code + 1, Name, Amount FROM TollgateNames "
         "WHERE rowid BETWEEN ? AND ?",
         {1, 1},
         "7|Attibele|40; 8|Attibele|40"},
        {"INSERT INTO TollgateNames (Code, Amount) SELECT Line.Code, IFNULL(Line.Amount, 0) FROM "
         "(SELECT rowid AS Position, * FROM TollgateNames WHERE +Amount >= ?) AS Line ORDER BY Line.Position",
         {Rs("40")},
         "7||40; 7|Attibele|40"},
        {"DELETE FROM TollgateNames WHERE Amount = ?", {Rs("40")}, ""},

        {"UPDATE TollgateNames SET Code = ?", {Rs("5")}, "", "The column Code takes no amount."},
        {"update TollgateNames set Name = 'x', Amount = (?) where Code = 1",
         {40},
         "",
         "The column Amount takes only an amount."},
        {"UPDATE TollgateNames SET Amount = +?", {40}, "", "The column Amount takes only an amount."},
        {"UPDATE TollgateNames SET Amount = COALESCE(?, Amount)",
         {40},
         "",
         "The column Amount takes only an amount."},
        {"UPDATE TollgateNames SET (Name, Code) = (?, ?)",
         {"x", Rs("2")},
         "",
         "The column Code takes no amount."},
        {"UPDATE TollgateNames SET (Name, Amount) = (SELECT ?, ?)",
         {"x", 2},
         "",
         "The column Amount takes only an amount."},
        {"INSERT INTO TollgateNames VALUES (?, ?, ?)",
         {4, "Hosur", 40},
         "",
         "The column Amount takes only an amount."},
        {"INSERT OR REPLACE INTO `TollgateNames` (Amount, \"Code\") VALUES (?, 4), (?, ?)",
         {Rs("1"), Rs("1"), Rs("4")},
         "",
         "The column Code takes no amount."},
        {"INSERT INTO TollgateNames (Code, Amount) SELECT ? AS Code, ? FROM TollgateNames",
         {4, "40"},
         "",
         "The column Amount takes only an amount."},
        {"WITH One AS (SELECT 1) INSERT INTO TollgateNames (Code, Name) SELECT 4, ? UNION ALL SELECT ?, 'y'",
         {"x", Rs("4")},
         "",
         "The column Code takes no amount."},
        {"INSERT INTO TollgateNames (Amount) SELECT max(?, Amount) FROM TollgateNames",
         {40},
         "",
         "The column Amount takes only an amount."},

        {"WITH v(a) AS (VALUES (?)) INSERT INTO TollgateNames (Code, Amount) SELECT 4, a FROM v",
         {40},
         "",
         untold},
        {"UPDATE TollgateNames SET Code = Code * ?", {1}, "", untold},
        {"UPDATE TollgateNames SET Name = printf('%d', ?)", {Rs("40")}, "", untold},
        {"INSERT INTO TollgateNames SELECT * FROM (SELECT ?, 'x', 40)", {4}, "", untold},
        {"INSERT INTO TollgateNames (Code, Name, Amount) SELECT *, ? FROM (SELECT 4, 'x')", {40}, "", untold},
        {"UPDATE TollgateNames SET Code = ?1", {4}, "", "cannot be matched with its columns"},
        // The engine writes the row id where the text names oid.
        {"UPDATE TollgateNames SET oid = ?",
         {9},
         "",
         "This statement writes otherwise than its text was read: TollgateNames.ROWID, not TollgateNames.oid"},
        {"INSERT INTO Toll_View (Code, Amount) VALUES (?, ?)",
         {4, 40},
         "",
         "The values written into Toll_View cannot be checked, since it is not a table"},
    };
    for (const auto& [sql, values, stored, refusal] : cases) {
        // Each case starts from the same single row. In the emptied table that row gets the row id
        // 1 again, which the case with "rowid BETWEEN ? AND ?" counts on.
        year.Execute("DELETE FROM TollgateNames");
        Add_Rows("TollgateNames", "Code, Name, Amount", {"7|Attibele|40"});
        try {
            year.Execute(sql, values);
            // Reached only when the statement ran, so a case that expects a refusal fails here if
            // none came.
            EXPECT_TRUE(refusal.isEmpty()) << sql.toStdString();
        } catch (const Error& error) {
            // An error in a case that expects none is compared with the word "nothing", so that
            // the failure prints what the error said.
            EXPECT_THAT(error.Description(), Has(refusal.isEmpty() ? "nothing" : refusal))
                << sql.toStdString();
        }
        // A refused statement must leave the first row untouched, also when only one of its values
        // is wrong, as in the insert of two rows whose second Code is an amount. Rows without a
        // name sort before named ones, as SQLite puts NULL first.
        EXPECT_EQ(Lines("SELECT Code, Name, Amount FROM TollgateNames ORDER BY Code, Name").join("; "),
                  refusal.isEmpty() ? stored : "7|Attibele|40")
            << sql.toStdString();
    }
}

// A result column computed from an amount keeps its kind, or the statement is refused; one computed from no
// amount reads either way, as a constant does.
TEST_F(StatementChecks, AnAmountReadThroughAnExpressionKeepsItsKindOrIsRefused)
{
    // The figures suit the divisions below: 845.60 / 7 is exactly 120.80, and rounding to whole
    // units gives 846.
    Add_Rows("TollgateNames", "Code, Name, Amount", {"7|Attibele|845.60"});
    const QString untold = "It cannot be told whether the column Value of this statement holds an amount";
    // The word before the figure is the kind expected. An amount stays one when it is negated,
    // added to another amount, or multiplied or divided by a plain number. An amount divided by an
    // amount is a plain ratio, here 1, and comparing or counting amounts gives plain numbers too.
    // Where amounts are multiplied together or mixed with plain columns, as in Amount + Code, the
    // kind is not settled and the statement is refused. typeof shows that the column stores whole
    // numbers, so 845.60 is held in some smaller unit.
    const std::pair<QString, QString> cases[] = {
        {"NULLIF(Amount, 0)", "amount 845.60"},
        {"Amount COLLATE BINARY", "amount 845.60"},
        {"-Amount", "amount -845.60"},
        {"Amount + IFNULL(Amount, 0)", "amount 1691.20"},
        {"SUM(Amount) * 2", "amount 1691.20"},
        {"Amount / Code", "amount 120.80"},
        {"CAST(Amount AS TEXT)", "amount 845.60"},
        {"CASE WHEN Code > 0 THEN Amount ELSE 0 END", "amount 845.60"},
        {"(SELECT max(Amount) FROM TollgateNames)", "amount 845.60"},
        {"(SELECT Twice FROM (SELECT Amount * 2 AS Twice FROM TollgateNames))", "amount 1691.20"},
        {"rounded_units(Amount)", "amount 846.00"},

        {"CASE WHEN Amount <> 0 THEN Code END", "plain 7"},
        {"Amount > 0", "plain 1"},
        {"count(Amount)", "plain 1"},
        {"whole_units(Amount)", "plain 846"},
        {"Amount / Amount", "plain 1"},
        {"typeof(Amount)", "plain integer"},
        {"Code * 2", "plain 14"},
        {"? + 1", "plain 2"},

        {"Amount * Amount", untold},
        {"Amount || ''", untold},
        {"printf('%d', Amount)", untold},
        {"Amount + Code", untold},
        {"COALESCE(Amount, Code)", untold},
        {"1 / Amount", untold},
    };
    const Database year = Open_Database();
    for (const auto& [expression, reading] : cases) {
        // The name Value is part of the refusal's words, so the alias must match the text in
        // untold.
        const QString sql = "SELECT " + expression + " AS Value FROM TollgateNames";
        QString read;
        try {
            // Only the expression with a question mark takes a value; it is the plain number 1, so
            // "? + 1" reads as 2.
            const Value value = year.Select_Value(sql, sql.contains('?') ? Values{1} : Values());
            read = value.Holds_Money() ? "amount " + Format_Amount(value.Money()) : "plain " + value.Text();
            if (value.Holds_Money()) {
                // An amount must not be read as a whole number, since that would hand out its
                // stored units as if they were the figure.
                EXPECT_THROW(value.Whole(), Error) << sql.toStdString();
            }
        } catch (const Error& error) {
            // The refusal takes the place of the reading, so the one comparison below serves both
            // outcomes.
            read = error.Description();
        }
        EXPECT_THAT(read, Has(reading)) << sql.toStdString();
    }

    // Here the kind has to be followed through a star, a union, a named query and a recursive one.
    // In the union the constant 0 settles nothing by itself, so the column takes its kind from
    // Amount in the other half. In the recursive query, halving keeps the amount an amount at each
    // step.
    const std::pair<QString, QString> statements[] = {
        {"SELECT *, Amount * 2 AS Twice FROM TollgateNames", "Twice"},
        {"SELECT 0 AS Amount UNION ALL SELECT Amount FROM TollgateNames", "Amount"},
        {"WITH Doubled(Twice) AS (SELECT Amount * 2 FROM TollgateNames) SELECT Twice + 0 AS Sum FROM Doubled",
         "Sum"},
        {"WITH RECURSIVE Halved(Amount, Steps) AS (SELECT Amount, 0 FROM TollgateNames UNION ALL "
         "SELECT Amount / 2, Steps + 1 FROM Halved WHERE Steps < 2) SELECT Amount + 0 AS Each FROM Halved",
         "Each"},
    };
    for (const auto& [sql, column] : statements) {
        const Rows rows = year.Select(sql);
        // The test for rows comes first because front() may not be called on an empty list.
        EXPECT_TRUE(!rows.empty() && rows.front()[column].Holds_Money()) << sql.toStdString();
    }
    // In the first statement one column would hold codes and amounts together. The second is
    // refused as a whole, and its message names no column, though both halves read the same table.
    const std::pair<QString, QString> refused[] = {
        {"SELECT Code AS Value FROM TollgateNames UNION SELECT Amount FROM TollgateNames", untold},
        {"SELECT * FROM TollgateNames UNION SELECT * FROM TollgateNames",
         "It cannot be told which columns of this statement hold amounts"},
    };
    for (const auto& [sql, refusal] : refused) {
        try {
            year.Select(sql);
            // Reached only if the statement was not refused; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << sql.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.Description(), Has(refusal)) << sql.toStdString();
        }
    }
}

// What the engine reports that a statement writes, against what its text was read to write.
TEST(EngineWrites, DifferFromTheTextWhereTheyAreNotTheTablesAndColumnsOfTheText)
{
    using Kind = WrittenValues::Kind;
    // Stands for an UPDATE of Bill that sets two columns; the engine is expected to report a write
    // for each of them and no others.
    const WrittenValues update{.kind = Kind::Updates, .table = "Bill", .columns = {"TotalAmount", "Remarks"}};
    // No schema is given, so a Bill in any schema will do, as the case with temp shows. The next
    // one names main, and there working.Bill counts as another table.
    const WrittenValues insert{.kind = Kind::Inserts, .table = "Bill"};
    const WrittenValues insert_into_main{.kind = Kind::Inserts, .schema = "main", .table = "Bill"};
    // The spelling differs in case from the text here and in the table name below; names are
    // compared without regard to case, so neither is a difference.
    const EngineWrites::Write amount{"main", "Bill", "totalamount"};
    const EngineWrites::Write remarks{"main", "BILL", "Remarks"};
    const EngineWrites::Write code{"main", "Bill", "Code"};
    // Writes that the text does not account for come first, then what it names but the engine did
    // not write. So an update that reports only the amount gives "not Bill.Remarks", and one that
    // also writes Code gives "Bill.Code". A write with an empty column is that of a whole row: an
    // insert expects one, and a second one is a difference. A delete expects no writes at all, so
    // an empty list matches it.
    const struct {
        WrittenValues written;
        std::vector<EngineWrites::Write> engine;
        QString differences;
    } cases[] = {
        {update, {amount, remarks}, ""},
        {update, {amount}, "not Bill.Remarks"},
        {update, {amount, remarks, code}, "Bill.Code"},
        {update, {{"main", "Receipt", "TotalAmount"}, remarks}, "Receipt.TotalAmount, not Bill.TotalAmount"},
        {insert, {{"temp", "Bill", ""}}, ""},
        {insert, {{"main", "Receipt", ""}}, "Receipt, no row of Bill"},
        {insert, {{"main", "Bill", ""}, {"main", "Bill", ""}}, "Bill"},
        {insert, {{"main", "Bill", ""}, amount}, "Bill.totalamount"},
        {insert_into_main, {{"working", "Bill", ""}}, "working.Bill, no row of main.Bill"},
        {{.kind = Kind::Deletes, .table = "Bill"}, {code}, "Bill.Code"},
        {{.kind = Kind::Deletes, .table = "Bill"}, {}, ""},
    };
    for (const auto& [written, engine, differences] : cases)
        EXPECT_EQ(Differences(written, {engine}), differences) << differences.toStdString();
}

} // namespace
} // namespace corvanel
