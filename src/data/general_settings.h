#pragma once

#include "platform/currency.h"

#include <QStringList>

namespace corvanel {

inline const QString default_picture_viewer = "rundll32.exe shimgvw.dll,ImageView_Fullscreen";

struct GeneralSettings {
    QString BackupType;
    bool IsLetterHead = false;
    qint64 Halting_StandardHours = 0;
    Currency Halting_RatePerHour;
    QString FileExtension = "doc,docx,rtf,txt";
    QString Path_Picture = default_picture_viewer;
    QString Path_Explorer;
    QString Path_PDF;
    QString Path_PageMaker;
    QString Path_Default_Browse;
    QString Path_Default_Download;

    bool operator==(const GeneralSettings&) const = default;
};

inline GeneralSettings General_Settings;

// Loads `General_Settings`; stores the defaults when the table has no row.
void Set_General_Settings();
// Writes `General_Settings` as the table's only row. False, after the error report, when the old row stands.
bool Update_General_Settings();

// The filters of the attachment dialog, of which `FileExtension` names the preferred one.
inline QStringList File_Types;
void Set_File_Types();

} // namespace corvanel
