/*
 * Builds the options form, fills it from General_Settings and writes the entries back when the
 * user saves. The table of paths drives the lower-level work: one index picks the caption, the
 * setting, the label and the browse button of a row. Browsing changes only the label; Save checks
 * the lists, asks, copies every entry into General_Settings and then calls
 * Update_General_Settings, closing the form if that succeeds.
 */
#include "upkeep/general_options.h"

#include "common/keyboard.h"
#include "data/general_settings.h"
#include "data/state.h"
#include "platform/desktop.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

// Shown in place of default_picture_viewer. Show_Settings puts it into the label and Save turns it
// back, so both must use this same text.
const QString picture_viewer_name = "Windows Picture & Fax Viewer";

// The pointer to a member lets the same loops read and write whichever setting a row stands for.
struct PathRow {
    const char* caption;
    QString GeneralSettings::*setting;
    bool is_folder = false;
};

// The index of the Path_Picture entry below; it must move with that entry if the rows are
// reordered.
constexpr int picture_row = 0;
// An entry added here gets its label and button, and is shown and saved, without further code.
constexpr PathRow path_rows[] = {
    {"Picture Application Path\n(Default: Windows Picture & Fax Viewer for Windows XP)",
     &GeneralSettings::Path_Picture},
    {"Internet Explorer Application Path", &GeneralSettings::Path_Explorer},
    {"Acrobat Reader (PDF) Applicaion Path", &GeneralSettings::Path_PDF},
    {"Photoshop (PMD) Applicaion Path", &GeneralSettings::Path_PageMaker},
    {"Default Attachment Browse Path", &GeneralSettings::Path_Default_Browse, true},
    {"Default Attachment Download Path", &GeneralSettings::Path_Default_Download, true},
};

// Gives an empty string when nothing is chosen, which Browse takes as clearing the program.
QString Get_Appliaction_File_Path()
{
    return Choose_Path({.title = "Application File",
                        .filter = " Application File (*.Exe)|*.Exe",
                        .folder = Application_Folder})
        .value_or("");
}

QString Get_Folder_Path(const QString& title, const QString& starting_folder)
{
    return Choose_Path({.kind = FileRequest::Kind::Folder, .title = title, .folder = starting_folder})
        .value_or("");
}

} // namespace

frmGeneralOptions::frmGeneralOptions() : Form("frmGeneralOptions", "General Options")
{
    auto* fraGeneral = Named<Frame>(this, "fraGeneral");
    chkLetterHead->setLayoutDirection(Qt::RightToLeft);
    fraGeneral->setLayout(Stack({Field_Rows({{"Backup Type:", cboBackupType},
                                             {"Halting: Standard Hours:", txtHalting_StandardHours},
                                             {"Halting: Rate/Hour:", txtHalting_RatePerHour}}),
                                 Line({chkLetterHead, Stretch}), Stretch}));

    auto* fraPaths = Named<Frame>(this, "fraPaths");
    cboFileExtension->addItems(File_Types);
    cboFileExtension->setMinimumWidth(520);
    QVBoxLayout* paths = Stack({Captioned("Default File Type While File Browsing", cboFileExtension)});
    // Path_Row appends to lblPath, so the rows must be made in ascending order for lblPath[row] to
    // match path_rows[row].
    for (int row = 0; row < std::ssize(path_rows); ++row)
        paths->addLayout(Path_Row(row));
    fraPaths->setLayout(paths);
    setLayout(Line({Stack({{fraGeneral, 1}, Line({Stretch, cmdSave, Close_Button()})}), fraPaths}));

    Enter_To_Tab({txtHalting_StandardHours, txtHalting_RatePerHour});
    Select_All_On_Focus({txtHalting_StandardHours, txtHalting_RatePerHour});
    On_Click(cmdSave, [this] { Save(); });
    // Needs the file types in their list and all the path labels in place, as it selects from the
    // one and indexes the other.
    Show_Settings();
    cboBackupType->setFocus();
}

QLayout* frmGeneralOptions::Path_Row(int row)
{
    auto* label = Named<ValueLabel>(this, QString("lblPath(%1)").arg(row));
    label->setWordWrap(true);
    label->setFixedHeight(2 * fontMetrics().lineSpacing() + 6);
    // The ignored width keeps a long path from widening the form; it wraps within the fixed height
    // of two lines instead.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Set_Back_Colour(label, colour::white);
    lblPath.push_back(label);

    auto* cmdBrowse = Named<Button>(this, QString("cmdBrowse(%1)").arg(row), "...", "Assessee Data Path");
    cmdBrowse->setFixedWidth(36);
    // The row is captured by value, because the click comes long after this call has returned.
    On_Click(cmdBrowse, [this, row] { Browse(row); });

    QLayout* stack = Stack({path_rows[row].caption, Line({{label, 1}, cmdBrowse})});
    stack->setSpacing(2);
    return stack;
}

void frmGeneralOptions::Show_Settings()
{
    // A stored type that the list lacks selects the first entry, and saving then stores that one.
    cboBackupType->setCurrentIndex(Find_In_List(cboBackupType, General_Settings.BackupType).value_or(0));
    chkLetterHead->setChecked(General_Settings.IsLetterHead);
    txtHalting_StandardHours->setText(QString::number(General_Settings.Halting_StandardHours));
    txtHalting_RatePerHour->setText(Format_Amount(General_Settings.Halting_RatePerHour));
    cboFileExtension->setCurrentIndex(
        Find_In_List(cboFileExtension, General_Settings.FileExtension).value_or(0));
    for (int row = 0; row < std::ssize(path_rows); ++row)
        lblPath[row]->setText(General_Settings.*path_rows[row].setting);
    // Must follow the loop, which has just written the stored path into this label.
    if (Same_Text(General_Settings.Path_Picture, default_picture_viewer))
        lblPath[picture_row]->setText(picture_viewer_name);
}

// Cancel is the way to forget a program; a folder stays.
void frmGeneralOptions::Browse(int row)
{
    const auto& [caption, setting, is_folder] = path_rows[row];
    // A folder search starts from the saved setting, not from a folder picked since and still
    // unsaved.
    const QString path =
        is_folder ? Get_Folder_Path(caption, General_Settings.*setting) : Get_Appliaction_File_Path();
    if (!is_folder || !path.isEmpty())
        lblPath[row]->setText(path);
}

bool frmGeneralOptions::Is_Valid()
{
    // An index below zero means that nothing is selected in the list.
    if (cboBackupType->currentIndex() < 0)
        return Refuse("Select anyone Backup Type.", cboBackupType);
    return cboFileExtension->currentIndex() >= 0 ||
           Refuse("Select any one File Extension.", cboFileExtension);
}

void frmGeneralOptions::Save()
{
    // The question is asked only once the entries are valid; until it is answered with yes, no
    // setting changes.
    if (!Is_Valid() || !Ask("Save options ?"))
        return;
    General_Settings.BackupType = cboBackupType->currentText();
    General_Settings.IsLetterHead = chkLetterHead->isChecked();
    General_Settings.Halting_StandardHours = Read_Whole(txtHalting_StandardHours->text());
    General_Settings.Halting_RatePerHour = Read_Amount(txtHalting_RatePerHour->text());
    General_Settings.FileExtension = cboFileExtension->currentText();
    for (int row = 0; row < std::ssize(path_rows); ++row)
        General_Settings.*path_rows[row].setting = lblPath[row]->text();
    // Works on what the loop has just stored, and before the update. A blank path, as after a
    // cancelled browse, or the shown viewer name becomes default_picture_viewer, so the display
    // name is never kept as a path.
    if (QString& viewer = General_Settings.Path_Picture;
        Trim(viewer).isEmpty() || Same_Text(viewer, picture_viewer_name))
        viewer = default_picture_viewer;

    if (Update_General_Settings())
        close();
}

} // namespace corvanel
