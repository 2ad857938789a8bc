#include "data/financial_years.h"

#include "data/procedures.h"
#include "data/state.h"
#include "data/year_verdict.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/text.h"

#include <QFile>

#include <algorithm>

namespace corvanel {
namespace {

// The steps of a new year: one for each entry of the schema, with the rows of its table, and one for the
// check of the new file. The count is known once the working year's schema is read.
struct NewYearSteps {
    int done = 0;
    int total = 0;
};

// The working year's schema and user version, the rows of every table that is not of one year, and the new
// year's own row: the engine copies each table whole, and builds each index once, over the copied rows.
void Build_New_Year(const FinancialYear& year, const Database& working, const Database& made,
                    NewYearSteps& steps, const Progress& progress)
{
    made.With_Attached(working, "working", [&] {
        made.Transaction([&] {
            const Rows schema =
                made.Select("SELECT type, name, sql FROM working.sqlite_master WHERE sql IS NOT NULL"
                            " AND name NOT GLOB 'sqlite_*' ORDER BY type <> 'table', rowid");
            steps.total = int(schema.size()) + 1;
            progress(steps.done, steps.total);
            for (const Row& entry : schema) {
                const QString name = entry["name"].Text();
                made.Execute(entry["sql"].Text());
                if (entry["type"].Text() == "table" && name.compare("YearCode", Qt::CaseInsensitive) != 0 &&
                    !tables_of_one_year.contains(name, Qt::CaseInsensitive))
                    made.Execute(
                        QString("INSERT INTO main.%1 SELECT * FROM working.%1").arg(Quoted_Name(name)));
                progress(++steps.done, steps.total);
            }
            made.Execute("INSERT INTO YearCode VALUES(?, ?, ?)",
                         {year.YearCode, year.OpeningYear, year.ClosingYear});
            made.Execute_Script("PRAGMA user_version = " +
                                made.Select_Value("PRAGMA working.user_version").Text());
        });
    });
}

void Check_Belongs_To(const FinancialYear& year, const QString& path)
{
    const qint64 named = Year_Named_In(Open_Database(path)).OpeningYear;
    if (named != year.OpeningYear)
        throw Error(error_number::invalid_value,
                    QString("The file %1 already exists, and holds the data of financial year %2.")
                        .arg(path, QString::number(named)));
}

} // namespace

bool Is_Valid_Opening_Year(const QString& text)
{
    return text.size() == 4 && std::ranges::all_of(text, Is_Digit) && text.front() != u'0';
}

bool Is_Financial_Year_Entered(qint64 opening_year)
{
    return Get_RecordsCount("FinancialYear", {"OpeningYear=?", {opening_year}}, General_Database_Path) > 0;
}

bool Is_Year_Database_Present(qint64 opening_year)
{
    if (QFile::exists(Path_Of_Year_Database(opening_year)))
        return true;
    Show_Critical("Database file is missing. Please restore the database file.");
    return false;
}

QChar Get_Next_Year_Code()
{
    const QString largest =
        Open_General_Database().Select_Value("Select Max(YearCode) as MaxYearCode from FinancialYear").Text();
    return largest.isEmpty() ? QChar(u'A') : QChar(largest.front().unicode() + 1);
}

void Update_Max_Min_Year()
{
    const Database general = Open_General_Database();
    const Rows bounds = general.Select(
        "Select Max(OpeningYear) as iMaxYear, Min(OpeningYear) as iMinYear from  FinancialYear");
    general.Execute("Update FinancialYear Set MaxYear=?, MinYear=?", bounds.front().All());
}

FinancialYear Year_Named_In(const Database& database)
{
    const Rows rows = database.Select("SELECT * FROM YearCode");
    if (rows.size() != 1 || !Is_Valid_Opening_Year(rows.front()["OpeningYear"].Text()))
        throw Error(error_number::invalid_value, "The data file does not name one valid financial year.");
    const Row& row = rows.front();
    return {row.At(0).Text(), row["OpeningYear"].Whole(), row["ClosingYear"].Whole()};
}

// The file comes first. Killed in between, the program leaves a file that the next attempt keeps, whereas a
// row without its file would be the year that the next start opens.
void Create_New_Database(const FinancialYear& year, const std::function<void()>& store_row,
                         const Progress& progress)
{
    const QString path = Path_Of_Year_Database(year.OpeningYear);
    const bool was_there = QFile::exists(path);
    if (was_there)
        Check_Belongs_To(year, path);
    else {
        NewYearSteps steps;
        // A new year is not stopped half-way, so the check of its file goes on whatever `progress` answers.
        Make_Database(
            path, Database_Password,
            [&](const Database& made) { Build_New_Year(year, Open_Database(), made, steps, progress); },
            [&](int, int) {
                progress(steps.done, steps.total);
                return true;
            });
        progress(steps.total, steps.total);
        // A new file stands there, checked as it was made.
        Forget_Verdict(path);
    }
    try {
        Open_General_Database().Transaction(store_row);
    } catch (...) {
        if (!was_there)
            Delete_Database(path);
        throw;
    }
}

} // namespace corvanel
