#include "data/financial_years.h"

#include "data/procedures.h"
#include "data/state.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/text.h"

#include <QFile>

#include <algorithm>

namespace corvanel {
namespace {

// The steps of a new year: the copy, each table emptied, the year's own row, and the compaction.
const int new_year_steps = static_cast<int>(tables_of_one_year.size()) + 3;

void Empty_For(const FinancialYear& year, const Database& copy, const Progress& progress)
{
    int done = 1;
    const auto step = [&](const std::function<void()>& work) {
        progress(done, new_year_steps);
        copy.Watched(
            [&] {
                progress(done, new_year_steps);
                return true;
            },
            work);
        ++done;
    };
    copy.Transaction([&] {
        for (const QString& table : tables_of_one_year)
            step([&] { copy.Execute("DELETE FROM " + table); });
        step([&] {
            copy.Execute("DELETE FROM YearCode");
            copy.Execute("INSERT INTO YearCode VALUES(?, ?, ?)",
                         {year.YearCode, year.OpeningYear, year.ClosingYear});
        });
    });
    // Or the new year, and each of its backups, would be as large as the old one.
    step([&] { copy.Execute_Script("VACUUM"); });
    progress(done, new_year_steps);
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
        // The copy's check, after the emptying, keeps the last step on show.
        int reached = 0;
        const Progress emptying = [&](int done, int total) {
            reached = done;
            return progress(done, total);
        };
        Copy_Database(
            Open_Database().Path(), path, Database_Password,
            [&](const Database& copy) { Empty_For(year, copy, emptying); },
            [&](int, int) {
                progress(reached, new_year_steps);
                return true;
            });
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
