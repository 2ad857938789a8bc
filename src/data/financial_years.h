#pragma once

#include "platform/database.h"
#include "platform/progress.h"

namespace corvanel {

struct FinancialYear {
    QString YearCode;
    qint64 OpeningYear = 0;
    qint64 ClosingYear = 0;
};

// What a new year starts without, and what the year-end process clears in the next year.
inline const QStringList tables_of_one_year = {
    "AlertSettings",  "Bill",    "BillDetails",       "DestinationDetails", "FirmDetails",  "PayMode",
    "PayModeDetails", "Receipt", "ReportBillDetails", "RouteDetails",       "VehicleRegNo", "VehicleTypes"};

// Four digits, the first not a zero: the year is part of a file name.
bool Is_Valid_Opening_Year(const QString& text);
bool Is_Financial_Year_Entered(qint64 opening_year);
// Shows its message when the answer is no.
bool Is_Year_Database_Present(qint64 opening_year);

QChar Get_Next_Year_Code();
void Update_Max_Min_Year();

// The year that a year database names as its own. Throws unless it names exactly one, and a valid one.
FinancialYear Year_Named_In(const Database& database);

// Makes the year's database from the working one, then runs `store_row` in a transaction of the general
// database: both or neither. A file of that year that is already there is kept; any other is refused.
// `progress` counts the steps, and is also told now and then while one takes long; its answer is ignored.
void Create_New_Database(const FinancialYear& year, const std::function<void()>& store_row,
                         const Progress& progress = No_Progress);

} // namespace corvanel
