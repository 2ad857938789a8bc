#pragma once

#include <QString>

// What every window shares for the life of the application.
namespace corvanel {

inline QString Application_Folder;
inline QString Database_Password;
inline QString Admin_User_Name;
inline QString Default_Login_Credential;

inline QString General_Database_Path;
inline QString Attachments_Path;

// The working financial year; all "" while there is none.
inline QString Year_Database_Path;
inline QString Current_Year_Code;
inline QString Current_Opening_Year;
inline QString Opening_Date; // "01/04/" and the opening year
inline QString Closing_Date;
inline QString Firm_Name;

inline qint64 Current_User_Code = 0;
inline QString Current_User_Name;
inline bool Is_Admin_User = false;

// "Data", "Reports", "Misc", "Backup" or a file in one of them.
inline QString In_Application_Folder(const QString& relative_path)
{
    return Application_Folder + '/' + relative_path;
}

inline QString Path_Of_General_Database()
{
    return In_Application_Folder("Data/General.mdb");
}

inline QString Path_Of_Year_Database(qint64 opening_year)
{
    return In_Application_Folder(QString("Data/Corvanel%1.MDB").arg(opening_year));
}

} // namespace corvanel
