/*
 * Drives the general options form through its controls, with file choices and answers scripted on
 * the desktop, and compares General_Settings with what was entered. Settings are assigned before
 * the form opens because the form takes its first values from them.
 */
#include "data/general_settings.h"
#include "support/window_test.h"
#include "upkeep/general_options.h"

namespace corvanel {
namespace {

using GeneralOptions = WindowTest;

TEST_F(GeneralOptions, WhatIsSavedHoldsAtOnceAndAtTheNextStart)
{
    General_Settings.BackupType = "Monthly";
    General_Settings.Path_PDF = "/opt/reader";
    General_Settings.Path_Default_Browse = "/scans";
    General_Settings.Path_Default_Download = "/R&D";
    Open<frmGeneralOptions>();
    // The stored "Monthly" is not what the form shows; it shows "Date" instead.
    EXPECT_EQ(Text_Of("cboBackupType"), "Date");
    EXPECT_EQ(Text_Of("cboFileExtension"), "All Types of Files|*.*|");
    EXPECT_EQ(Text_Of("lblPath(0)"), "Windows Picture & Fax Viewer");

    Choose("cboBackupType", "Day with Time");
    Click("chkLetterHead");
    // The two fields are saved as 12 and 45.67: the trailing point is harmless, and the third
    // decimal is dropped, not rounded up to 45.68.
    Fill("txtHalting_StandardHours", "12.{Enter}45.678");
    Choose("cboFileExtension", File_Types[3]);
    // One entry answers each browse click in turn, and nullopt is a dialog given up. For row 2
    // that puts Path_PDF back to its default, while for row 5 "/R&D" stays.
    desktop.paths = {"/opt/browser", std::nullopt, "/bills", "/bills/new", std::nullopt};
    for (const int row : {1, 2, 4, 4, 5})
        Click(QString("cmdBrowse(%1)").arg(row));
    // The fourth request is the second click on row 4. It still starts in the saved "/scans", not
    // in the "/bills" just picked, as nothing has been saved yet.
    EXPECT_EQ(desktop.requests[3].folder, "/scans");

    const GeneralSettings before = General_Settings;
    // Only the first question is refused, which must change nothing and keep the form open for the
    // second Alt+S.
    desktop.answers = {false};
    Type("{Alt+S}");
    EXPECT_EQ(General_Settings, before);
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save options ?", "Save options ?"));
    EXPECT_THAT(workspace.Forms(), IsEmpty());

    const GeneralSettings saved{.BackupType = "Day with Time",
                                .IsLetterHead = true,
                                .Halting_StandardHours = 12,
                                .Halting_RatePerHour = Rs("45.67"),
                                .FileExtension = File_Types[3],
                                .Path_Explorer = "/opt/browser",
                                .Path_Default_Browse = "/bills/new",
                                .Path_Default_Download = "/R&D"};
    EXPECT_EQ(General_Settings, saved);
    Set_General_Settings();
    Open<frmGeneralOptions>();
    Click("cmdBrowse(0)");
    Type("{Alt+S}");
    EXPECT_EQ(General_Settings, saved);
}

TEST_F(GeneralOptions, StaysOpenWhenTheSaveFails)
{
    Open<frmGeneralOptions>();
    // The failure is set up once the form is open, so it strikes the save alone.
    Fail_On("INSERT ON GeneralSettings", Open_General_Database());
    Fill("txtHalting_StandardHours", "9{Alt+S}");
    EXPECT_THAT(Messages().last(), Has("the disk gave up"));
    EXPECT_EQ(Text_Of("txtHalting_StandardHours"), "9");
}

} // namespace
} // namespace corvanel
