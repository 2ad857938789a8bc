#pragma once

#include <QDate>
#include <QString>

namespace corvanel {

// Start-up: sets the paths and makes the latest financial year the working one. False when there is none.
// Forgets what an earlier start found of the year's file.
bool Set_Basic_Values();

// False when the start found the general database missing or damaged, and said so: nothing can go on.
bool General_File_Opened_At_Start();

// Points the shared year state at a year and reads its firm name.
void Set_Working_Year(const QString& year_code, qint64 opening_year);
// Records the working year under a section of the settings store.
void Save_Year_Setting(const QString& section);

// Both show their message when the answer is no.
bool Is_Financial_Year_Set();
bool Is_Date_In_Financial_Year(QDate date);

} // namespace corvanel
