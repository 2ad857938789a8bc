/*
 * Drives the bill window's attachment grid and checks three things against each other: the rows on
 * view, the Bill_Attachments table and the files in the bill's folder. Each test attaches small
 * files that hold their own names, so a stored file shows where it came from even after it is
 * renamed. Several tests then change the table or the folder behind the window's back, to see that
 * opening and saving refuse what no longer fits and leave the rest untouched.
 */
#include "bills/bill_window_fixture.h"
#include "data/interrupted_work.h"
#include "platform/files.h"

#include <QDir>
#include <QProcess>

namespace corvanel {
namespace {

// Column numbers of sprAttach. The first serves two ends: on the blank last row it browses for a
// file, and on a filled row it clears the row.
constexpr int browse_or_clear = 1;
constexpr int label = 4;
constexpr int open = 5;

class BillAttachments : public BillWindow {
protected:
    BillAttachments()
    {
        Begin_Bill();
        Add_Route(anekal);
        Turn_To(BillTab::Attachments);
    }

    // A file that holds its own name.
    QString Attach(const QString& name)
    {
        // The path is set before the click, since the click is what asks the desktop for a file.
        QString path = Write_File(name, name.toUtf8());
        desktop.paths = {path};
        Click_Cell("sprAttach", browse_or_clear, Control<Grid>("sprAttach")->Row_Count());
        return path;
    }

    QStringList Store() const
    {
        // Gives entries such as "1_1.txt=old.txt", in QDir's default order by name, so one
        // comparison covers both the names and the contents.
        QStringList files;
        for (const QFileInfo& file : QDir(bill_folder).entryInfoList(QDir::Files))
            files << file.fileName() + '=' + Read_File(file.filePath());
        return files;
    }

    static bool Is_Writable(const QString& path) { return QFile::permissions(path) & QFile::WriteOwner; }

    // The grid on view and its active row, when the grid has the focus.
    static QString Chosen_Row()
    {
        auto* tabs = Control<BillTabs>("SSTabBill");
        const auto* grid = qobject_cast<const Grid*>(tabs->currentWidget());
        // Gives an empty string when the grid lacks the focus, so a match on "sprAttach 2" proves
        // the tab, the focus and the row at once.
        return grid && grid->hasFocus() ? grid->objectName() + ' ' + QString::number(grid->Active_Row()) : "";
    }

    // The folder of the bill with code 1. In its file names the number after the underscore is the
    // row, so 1_2.txt belongs to row 2.
    const QString bill_folder = Attachments_Path + "/Corvanel2024/1";
};

TEST_F(BillAttachments, AreRenumberedAtEverySave)
{
    for (const char* name : {"a's [1].pdf", "b.doc", "c.doc"})
        Attach(name);
    Click_Cell("sprAttach", browse_or_clear, 4);
    EXPECT_THAT(Rows_Of("sprAttach"), ElementsAre("a's [1]", "b", "c", ""));
    EXPECT_THAT(Save(), IsEmpty());
    // The save drops the apostrophe from the label and the blank row from the grid.
    EXPECT_THAT(Rows_Of("sprAttach"), ElementsAre("as [1]", "b", "c"));

    // Each pass deletes the first row, so c.doc moves from 1_3 to 1_2 and then to 1_1. The content
    // check proves that the file moved along with its name.
    for (int save = 0; save < 2; ++save) {
        Type("{Alt+E}");
        Click_Cell("sprAttach", browse_or_clear, 1);
        EXPECT_THAT(Save(), IsEmpty());
    }
    EXPECT_THAT(Store(), ElementsAre("1_1.doc=c.doc"));
    EXPECT_EQ(Line_Of("SELECT ParentCode, RefName, FileName FROM Bill_Attachments"), "1|c|1_1.doc");

    // The save has put the window back in view mode, where the same click is refused.
    Click_Cell("sprAttach", browse_or_clear, 1);
    EXPECT_THAT(Messages(), ElementsAre("Only 'OPEN' is possible in View mode."));
}

TEST_F(BillAttachments, AFailedSaveLeavesTheStoredBillAndItsFiles)
{
    Attach("old.txt");
    Save();
    const QString stored =
        "SELECT B.TotalKms, D.TotalKms, A.RefName FROM Bill B, BillDetails D, Bill_Attachments A";
    Type("{Alt+E}");
    Click_Cell("sprAttach", browse_or_clear, 1);
    Attach("new.txt");
    Turn_To(BillTab::Trips);
    Fill_Cell("sprBill", trip::kms, 1, "120");

    // The two failures strike at different points of the save, and after either one the old
    // kilometres, label and file must all still be there.
    for (const char* failing : {"INSERT ON BillDetails", "INSERT ON Bill_Attachments"}) {
        Fail_On(failing);
        EXPECT_THAT(Save(), ElementsAre(Has("Bill: Error in SaveFields().")));
        EXPECT_EQ(Line_Of(stored), "100|100|old");
        EXPECT_THAT(Store(), ElementsAre("1_1.txt=old.txt"));
        Stop_Failing();
    }
    // Nothing is typed again before this save, so it also proves that the failed saves kept the
    // changes on screen.
    EXPECT_THAT(Save(), IsEmpty());
    EXPECT_EQ(Line_Of(stored), "120|120|new");
    EXPECT_THAT(Store(), ElementsAre("1_1.txt=new.txt"));
}

TEST_F(BillAttachments, AMissingOrOpenFileStopsTheSave)
{
    // A sleeping process with held.txt as its standard input keeps that file open from outside the
    // program.
    QProcess reader;
    reader.setStandardInputFile(Attach("held.txt"));
    reader.start("sleep", {"60"});
    ASSERT_TRUE(reader.waitForStarted());
    Delete_File(Attach("moved.txt"));
    // Row 2 now lacks both its file and its label, and the missing file is what gets reported.
    Fill_Cell("sprAttach", label, 2, "");

    // Leaving the attachments tab first lets Chosen_Row prove that the refused save turned back to
    // it.
    Turn_To(BillTab::Trips);
    EXPECT_THAT(Save(), ElementsAre("File 'held' is opened.\nPlease Close and Try again."));
    EXPECT_EQ(Chosen_Row(), "sprAttach 1");
    reader.kill();
    // The process must have ended before the next save, or held.txt could still count as open.
    reader.waitForFinished();
    Turn_To(BillTab::Trips);
    EXPECT_THAT(Save(), ElementsAre("File not found in Row: 2"));
    EXPECT_EQ(Chosen_Row(), "sprAttach 2");
}

TEST_F(BillAttachments, AStoredNameThatLeavesTheStoreIsReportedWithItsRow)
{
    Attach("a.txt");
    Attach("b.txt");
    Save();
    Open_Database().Execute(
        "UPDATE Bill_Attachments SET FileName = '../../x.doc' WHERE FileName = '1_2.txt'");
    // Cancelling an edit brings the altered row into the window, and the second edit makes it
    // ready to save.
    Type("{Alt+E}{Alt+C}{Alt+E}");
    Turn_To(BillTab::Trips);
    Type("{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Attachment in Row: 2: The stored attachment name '../../x.doc' is "
                                        "not a plain file name.\nDelete the row with its Br/Cr button, then "
                                        "attach the file again."));
    EXPECT_EQ(Chosen_Row(), "sprAttach 2");
    // The refused save has changed neither the files nor the rows.
    EXPECT_THAT(Store(), ElementsAre("1_1.txt=a.txt", "1_2.txt=b.txt"));
    EXPECT_THAT(Lines("SELECT RefName, FileName FROM Bill_Attachments"),
                ElementsAre("a|1_1.txt", "b|../../x.doc"));

    // Follows the advice in the message: with the row deleted and the file attached again, row 2
    // gets its plain name 1_2.txt back.
    Click_Cell("sprAttach", browse_or_clear, 2);
    Attach("b.txt");
    EXPECT_THAT(Save(), IsEmpty());
    EXPECT_THAT(Store(), ElementsAre("1_1.txt=a.txt", "1_2.txt=b.txt"));
    EXPECT_THAT(Lines("SELECT RefName, FileName FROM Bill_Attachments"),
                ElementsAre("a|1_1.txt", "b|1_2.txt"));
}

TEST_F(BillAttachments, OpeningProtectsOnlyTheStoredCopy)
{
    const QString own = Attach("own.txt");
    const QString copy = bill_folder + "/1_1.txt";
    // The user's own file starts out read-only, so a change by opening or saving in either
    // direction would show.
    Set_Read_Only(own, true);
    Click_Cell("sprAttach", open, 1);
    Click_Cell("sprAttach", open, 2);
    // The message comes from the click on the blank second row. The save itself adds none.
    EXPECT_THAT(Save(), ElementsAre("File path should not be empty.\nBrowse any one file."));
    EXPECT_FALSE(Is_Writable(own));

    // In view mode opening makes the stored copy read-only, and in edit mode it makes the copy
    // writable again.
    Click_Cell("sprAttach", open, 1);
    EXPECT_FALSE(Is_Writable(copy));
    Type("{Alt+E}");
    Click_Cell("sprAttach", open, 1);
    EXPECT_TRUE(Is_Writable(copy));
    EXPECT_THAT(desktop.launched, ElementsAre(own, copy, copy));

    // Three ways for opening to fail, in turn: no program for the file, no file, and a stored name
    // that leads out of the folder.
    desktop.has_program = false;
    Click_Cell("sprAttach", open, 1);
    Delete_File(copy);
    Click_Cell("sprAttach", open, 1);
    Open_Database().Execute("UPDATE Bill_Attachments SET FileName = '../../../Data/General.mdb'");
    Type("{Alt+C}");
    Click_Cell("sprAttach", open, 1);
    EXPECT_THAT(Messages(),
                ElementsAre(Has("No program could open"), Has("Error while File Opening\nError 53 : "),
                            Has("not a plain file name")));
}

// As after a year is restored without the files beside its backup, while a later year's bill of the same
// code had put its own file under the same name.
TEST_F(BillAttachments, AStoredFileThatIsAnothersIsNeitherOpenedNorSavedAgain)
{
    Attach("own.txt");
    EXPECT_THAT(Save(), IsEmpty());
    const QString stored = bill_folder + "/1_1.txt";
    Delete_File(stored);
    // The row and its Seal stay as saved while the file under that name now has other content.
    Create_Private_File(stored, "another bill's file");

    Click_Cell("sprAttach", open, 1);
    EXPECT_THAT(Messages(), ElementsAre(AllOf(Has("Error while File Opening"),
                                              Has("holds another file under the name 1_1.txt"))));
    Type("{Alt+E}");
    EXPECT_THAT(Save(), ElementsAre(Has("Attachment in Row: 1: The attachment store holds another file")));
    EXPECT_THAT(desktop.launched, IsEmpty());
    EXPECT_EQ(Read_File(stored), "another bill's file");

    // Until the upgrade seals a row of an older release, its file opens as it always did.
    Type("{Alt+C}");
    Open_Database().Execute("UPDATE Bill_Attachments SET Seal = NULL");
    Click_Cell("sprAttach", open, 1);
    EXPECT_THAT(desktop.launched, ElementsAre(stored));
}

TEST_F(BillAttachments, AStoredFileThatIsALinkIsNeitherOpenedNorProtected)
{
    Attach("own.txt");
    EXPECT_THAT(Save(), IsEmpty());
    const QString stored = bill_folder + "/1_1.txt";
    const QString outside = Write_File("outside.txt", "outside");
    Delete_File(stored);
    // A symbolic link comes first, then a hard link. Opening in view mode would make the stored
    // copy read-only, and through a link that would reach the outside file.
    for (const bool hard : {false, true}) {
        ASSERT_TRUE(hard ? Make_Hard_Link(outside, stored) : QFile::link(outside, stored));

        Click_Cell("sprAttach", open, 1);
        EXPECT_THAT(Messages(), ElementsAre(AllOf(Has("Error while File Opening"), Has("link")))) << hard;
        EXPECT_TRUE(Is_Writable(outside)) << hard;
        EXPECT_THAT(desktop.launched, IsEmpty()) << hard;
        Delete_File(stored);
    }
}

// Only the start and a save finish a change that was stored but not yet put in place.
TEST_F(BillAttachments, OpeningLeavesAnUnfinishedChangeAsItIs)
{
    Attach("old.txt");
    EXPECT_THAT(Save(), IsEmpty());
    // Builds by hand what an interrupted save leaves behind: a file waiting under the token of the
    // last commit, in a folder for the bill.
    const QString staged = Attachments_Path + "/Corvanel2024/Staged/" +
                           Line_Of("SELECT Token FROM Attachment_Commit") + "/1/1_1.txt";
    Make_Folder(QFileInfo(staged).absolutePath());
    Create_Private_File(staged, "new");

    Click_Cell("sprAttach", open, 1);
    EXPECT_THAT(desktop.launched, ElementsAre(bill_folder + "/1_1.txt"));
    EXPECT_THAT(Store(), ElementsAre("1_1.txt=old.txt"));
    EXPECT_EQ(Read_File(staged), "new");

    // This call moves the staged file over the old one.
    Clear_Interrupted_Work();
    EXPECT_THAT(Store(), ElementsAre("1_1.txt=new"));
}

} // namespace
} // namespace corvanel
