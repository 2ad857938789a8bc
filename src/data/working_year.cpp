/*
 * Sets the shared paths and the working financial year. The start checks the general database
 * first, takes the latest year from it, records that year in the settings and then reads the firm
 * name from the year's own file. The year state must be set before that read, because opening a
 * database without a path goes to the working year. The other functions change or save the working
 * year, or answer whether one is set and whether a date falls into it.
 */
#include "data/working_year.h"

#include "data/procedures.h"
#include "data/state.h"
#include "data/year_verdict.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/remedy.h"
#include "platform/settings_store.h"

#include <QCoreApplication>

namespace corvanel {
namespace {

bool general_file_opened = true;

// Derives the dates and the path from the opening year without touching the file: 2023 gives
// 01/04/2023, 31/03/2024 and Data/Corvanel2023.MDB in the application folder. The callers read the
// firm name afterwards.
void Point_At_Year(const QString& year_code, qint64 opening_year)
{
    Current_Year_Code = year_code;
    Current_Opening_Year = QString::number(opening_year);
    Opening_Date = "01/04/" + Current_Opening_Year;
    Closing_Date = "31/03/" + QString::number(opening_year + 1);
    Year_Database_Path = Path_Of_Year_Database(opening_year);
    Set_Remedy(Year_Database_Path, "Bring it back from a backup with Tools > Restore.");
}

// Opening a file proves its password and header; the engine's check then reads every page in use, while the
// splash keeps painting.
void Check_File(const QString& path)
{
    Open_Database(path);
    const auto painting = [](int, int) {
        QCoreApplication::processEvents();
        return true;
    };
    if (!Is_Database_Sound(path, Database_Password, painting))
        throw Error(error_number::database_damaged,
                    "The database file " + path + " is damaged. " + Remedy_For(path, Fault::Damaged));
}

// Told here once, rather than by every step of the start that needs the file.
bool Check_File(const QString& path, const QString& what)
{
    try {
        Check_File(path);
        return true;
    } catch (const Error& error) {
        Show_Critical(what + '\n' + error.Description());
        return false;
    }
}

} // namespace

bool Set_Basic_Values()
{
    General_Database_Path = Path_Of_General_Database();
    // The command stands on a line of its own, where no wrapping splits it.
    const QString prepare =
        "Backups do not hold this file. While Corvanel is closed, run this command in the "
        "application folder:\n./corvanel-prepare .\nIt ";
    const QString entered_again = " The README tells what must then be entered again.";
    // Both remedies are set before the check below, whose message for a damaged file includes one.
    Set_Remedy(General_Database_Path, Fault::Missing, prepare + "makes a new one." + entered_again);
    Set_Remedy(General_Database_Path, Fault::Damaged,
               prepare + "keeps this file under another name and makes a new one." + entered_again);
    Attachments_Path = In_Application_Folder("Attachments");
    Note_Drafts_In(In_Application_Folder("Data/Drafts"));
    Current_Year_Code = Get_Setting("Academic Year", "YearCode");
    Closing_Date = Get_Setting("Academic Year", "ClosingDate");
    // Cleared so that nothing of an earlier start remains when no year is found; the empty path
    // then makes this function return false.
    for (QString* unknown : {&Current_Opening_Year, &Opening_Date, &Year_Database_Path, &Firm_Name})
        unknown->clear();
    // Must come before the first read of the year's file, which may record a new verdict.
    Forget_Verdicts();

    general_file_opened =
        Check_File(General_Database_Path, "Corvanel cannot start without its general data, and closes now.");
    if (!general_file_opened)
        return false;
    Guarded("basMain", "Set_Basic_Values", [] {
        const Rows years = Open_General_Database().Select("SELECT * FROM FinancialYear ORDER BY OpeningYear");
        if (years.empty())
            return;
        // The rows are sorted by opening year, so the last one is the latest.
        Point_At_Year(years.back()["YearCode"].Text(), years.back()["OpeningYear"].Whole());
        Save_Year_Setting("Academic Year");
    });
    // The year's file is checked beside the clerk's work (`Check_Working_Year`); a fault that this first read
    // meets is told as its verdict would be.
    if (!Year_Database_Path.isEmpty())
        Guarded(
            "basMain", "Get_Name_Or_value",
            [] {
                Read_At_Start([] {
                    Firm_Name = Open_Database().Select_Value("SELECT FirmName FROM FirmDetails").Text();
                });
            },
            Query::Shown);
    // True even when the firm name could not be read, since the path is set all the same.
    return !Year_Database_Path.isEmpty();
}

bool General_File_Opened_At_Start()
{
    return general_file_opened;
}

void Set_Working_Year(const QString& year_code, qint64 opening_year)
{
    // Comes first, as the firm name is read from the file that the shared state points at.
    Point_At_Year(year_code, opening_year);
    Firm_Name = Get_Name_Or_value("FirmName", "FirmDetails");
}

void Save_Year_Setting(const QString& section)
{
    Save_Setting(section, "YearCode", Current_Year_Code);
    Save_Setting(section, "OpeningDate", Opening_Date);
    Save_Setting(section, "ClosingDate", Closing_Date);
}

bool Is_Financial_Year_Set()
{
    // The years are listed in the general database, so its path is given; a failed count throws
    // and is not taken for zero.
    if (Get_RecordsCount("FinancialYear", {}, General_Database_Path) == 0) {
        Show_Critical("Create Financial year");
        return false;
    }
    if (Current_Year_Code.isEmpty()) {
        Show_Critical("Set Financial Year");
        return false;
    }
    return true;
}

bool Is_Date_In_Financial_Year(QDate date)
{
    // The opening and the closing day both belong to the year.
    if (date >= Read_Date(Opening_Date) && date <= Read_Date(Closing_Date))
        return true;
    Show_Critical("Date must be concered to current Financical Year.");
    return false;
}

} // namespace corvanel
