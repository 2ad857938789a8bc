#include "data/general_settings.h"

#include "data/procedures.h"
#include "data/state.h"
#include "platform/error_report.h"

namespace corvanel {
namespace {

const std::pair<const char*, QString GeneralSettings::*> text_columns[] = {
    {"FileExtension", &GeneralSettings::FileExtension},
    {"Path_Picture", &GeneralSettings::Path_Picture},
    {"Path_Explorer", &GeneralSettings::Path_Explorer},
    {"Path_PDF", &GeneralSettings::Path_PDF},
    {"Path_PageMaker", &GeneralSettings::Path_PageMaker},
    {"Path_Default_Browse", &GeneralSettings::Path_Default_Browse},
    {"Path_Default_Download", &GeneralSettings::Path_Default_Download},
};

QString Or_Date(const QString& backup_type)
{
    return backup_type.isEmpty() ? "Date" : backup_type;
}

} // namespace

void Set_General_Settings()
{
    if (General_Database_Path.isEmpty())
        return;
    Guarded("basGeneralSettings", "Set_General_Settings", [] {
        const Database general = Open_General_Database();
        General_Settings = {};
        const Rows rows = general.Select("SELECT * FROM GeneralSettings");
        if (rows.empty()) {
            Update_General_Settings();
            return;
        }
        const Row& row = rows.front();
        General_Settings.BackupType = Or_Date(row["BackupType"].Text());
        General_Settings.IsLetterHead = row["IsLetterHead"].Flag();
        General_Settings.Halting_StandardHours =
            row["Halting_StandardHours"].Money().Whole(Rounding::HalfToEven);
        General_Settings.Halting_RatePerHour = row["Halting_RatePerHour"].Money();
        for (const auto& [column, member] : text_columns)
            General_Settings.*member = row[column].Text();
    });
}

bool Update_General_Settings()
{
    return Guarded("basGeneralSettings", "Update_General_Settings", [] {
        Fields fields{{"BackupType", Or_Date(General_Settings.BackupType)},
                      {"IsLetterHead", General_Settings.IsLetterHead},
                      {"Halting_StandardHours", Currency::Units(General_Settings.Halting_StandardHours)},
                      {"Halting_RatePerHour", General_Settings.Halting_RatePerHour}};
        for (const auto& [column, member] : text_columns)
            fields.push_back({column, General_Settings.*member});

        const Database general = Open_General_Database();
        general.Transaction([&] {
            general.Execute("DELETE FROM GeneralSettings");
            general.Insert("GeneralSettings", fields);
        });
    });
}

void Set_File_Types()
{
    File_Types = {
        "All Types of Files|*.*|",
        "Document Files (*.doc;*.docx;*.rtf;*.txt)|*.doc;*.docx;*.rtf;*.txt|",
        "Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|",
        "PDF Files(*.pdf)|*.pdf|",
        "Picture Files(*.jpg;*.jpeg;*.bmp;*.gif;*.png)|*.bmp;*.jpeg;*.gif;*.jpg;*.png|",
        "PowerPoint Files(*.ppt;*.pptx)|*.ppt;*.pptx|",
        "Web Files(*.htm;*.html;*.xml)|*.htm;*.html;*.asp;*.aspx;*.xml;*.com;*.ac;*.co;*.in;*.net;*.org",
    };
}

} // namespace corvanel
