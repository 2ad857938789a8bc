/*
 * Runs the installed program from outside, by keys sent to a virtual screen, and judges it by
 * window titles, a saved PDF, exit codes and the files it leaves. SetUp installs into the test's
 * own folder, and the helpers then turn one user action each into key presses. Keys go to whatever
 * window has the focus, so a helper that opens or closes a window waits for the next title before
 * more is typed. Database and backup are read after the program has ended.
 */
#include "platform/files.h"
#include "program/x_session.h"
#include "support/data_test.h"
#include "support/report_text.h"

#include <QDir>

namespace corvanel {
namespace {

// The splash and every message box bear the bare product name.
const QString message_box = "Corvanel";

// How far to the right each button stands on the toolbar.
enum ToolbarButton { bill, receipt, pay_mode, reports, setup, exit = 8 };

// The installed executable, with nothing stood in for.
class InstalledProgram : public DataTest {
protected:
    void SetUp() override
    {
        Application_Folder = folder.filePath("installed");
        // The session's HOME is this same folder, and Printed looks for the saved PDF in its
        // Documents.
        Make_Folder(folder.filePath("Documents"));
        QProcess installer;
        // The passwords travel as variables set by env, on top of the environment that Start gives
        // the process.
        x.Start(installer, "env",
                {"CORVANEL_DB_PASSWORD=" + Database_Password, "CORVANEL_ADMIN_PASSWORD=" + admin_password,
                 PROJECT_FOLDER "/scripts/install", PROGRAMS_FOLDER, Application_Folder});
        // -1 lifts the default limit of 30 seconds. A fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(installer.waitForFinished(-1) && installer.exitCode() == 0)
            << installer.readAllStandardError().toStdString();
    }

    // Returns once the process has started, which is before any window is up; the caller waits for
    // the title it needs.
    void Launch(QProcess& process) const
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        x.Start(process, In_Application_Folder("Corvanel"));
    }

    void Log_In()
    {
        Launch(program);
        // The splash goes by itself.
        x.Wait_For("Login");
        x.Write("admin\t" + admin_password + '\n');
        x.Wait_For(main_window);
    }

    // The button's value is the number of steps to the right: setup is 4, so F10 is followed by
    // four Rights and Return. An item then counts the steps down its menu, where 0 takes the first
    // entry with Return alone.
    void Toolbar(ToolbarButton button, std::optional<int> item = {}) const
    {
        x.Press("F10" + QString(" Right").repeated(button) + " Return");
        if (item)
            x.Press(QString("Down ").repeated(*item) + "Return");
    }

    // Presses Save, answers Yes and leaves the window open.
    void Save() const
    {
        x.Press("alt+s");
        x.Wait_For(message_box);
        x.Press("alt+y");
        // The box shares its title with the splash but not with the main window, so this title
        // shows that the box is gone.
        x.Wait_For(main_window);
    }

    // Expects the main window to have the focus. Save leaves the entry window open, hence the
    // Escape at the end, which the next Toolbar call relies on.
    void Enter_Master(int item, const QString& typing) const
    {
        Toolbar(setup, item);
        x.Press("alt+n");
        x.Write(typing);
        Save();
        x.Press("Escape");
    }

    // The text of the report that the viewer shows or is about to show, saved under the name it proposes.
    QString Printed(const QString& file_name) const
    {
        // The viewer lies inside the main window, so it is known by the dark ground beside its pages.
        Wait_Until("the viewer", [&] { return x.Colour_At({30, 700}).lightness() < 150; });
        x.Wait_For(main_window);
        x.Press("alt+d");
        x.Wait_For("Save as PDF");
        x.Press("Return");
        const QString path = folder.filePath("Documents/" + file_name);
        // The file exists as soon as it is opened for writing. The wait for an idle main window
        // after this lets the program finish before the pages are read.
        Wait_Until(path, [&] { return QFile::exists(path); });
        x.Wait_For(main_window);
        x.Press("Escape");
        return Pdf_Pages(path).join('\n');
    }

    void Exit()
    {
        // Return is pressed only while a message box has the focus, so it does not matter how many
        // boxes come.
        Toolbar(exit);
        // The first exit speaks of the missing backup folder too.
        Wait_Until("the end of the program", [&] {
            if (x.Focused_Title() == message_box)
                x.Press("Return");
            // waitForFinished also returns false for a process that has already ended, so the
            // state is asked as well. Its half second sets the pace of the loop.
            return program.waitForFinished(500) || program.state() == QProcess::NotRunning;
        });
    }

    // The year runs from April to March. Three months back from February 2025 is November 2024,
    // which gives 2024; from April 2025 it is January 2025, which gives 2025.
    const int opening_year = QDate::currentDate().addMonths(-3).year();
    const QString main_window = QString("Corvanel : %1").arg(opening_year);
    // Must stand before the program: members are destroyed in reverse order, so a program still
    // running is killed while its X server is alive.
    XSession x{folder.path()};
    QProcess program;
};

TEST_F(InstalledProgram, TakesABillFromTheMastersToItsPaymentAndBackup)
{
    // For 2024 this types 01042024, a Tab and 30042024.
    const QString period = QString("0104%1\t3004%1").arg(opening_year);
    Log_In();
    Enter_Master(4, "Attibele\n40");
    Enter_Master(1, "Tanker\n ");
    Enter_Master(2, "Hosur Dairy\nHosur Milk Union");
    Enter_Master(3, "KA-01-1234\n800");
    Enter_Master(0, "Anekal\n\n100\n5\n\n\n\tH\tA\n");

    Toolbar(bill);
    x.Press("alt+n");
    x.Write('\n' + period + "\nK\nH\nT");
    x.Press("F7 space space F8 space");
    x.Write("\t\t\tDC 7\t\t\t960\n");
    x.Press("ctrl+Next F7 Tab Tab space ctrl+Prior");
    Save();
    x.Press("alt+p");
    EXPECT_THAT(Printed("Bill With Excess Column 1.pdf"),
                AllOf(Has("Hosur Milk Union"), Has("DC 7"), Has("1100.00"),
                      Has("Rs. One Thousand One Hundred Only.")));
    x.Press("Escape");

    Toolbar(receipt);
    x.Press("alt+n Return Down Tab");
    // The bill comes to 1100 and 40 for the tollgate, 1140 in all. Less 11.40 this leaves 1128.60,
    // the amount entered as payment below.
    x.Write("11.40");
    Save();
    x.Press("Escape");

    Toolbar(pay_mode);
    x.Press("alt+n");
    x.Write("1128.60\t\tCanara Bank\t004512");
    Save();
    x.Press("Escape");

    Toolbar(reports, 0);
    x.Write('\t' + period);
    x.Press("alt+p");
    EXPECT_THAT(Printed(QString("Bill Details 01-04-%1 to 30-04-%1.pdf").arg(opening_year)),
                AllOf(Has("KA-01-1234"), Has("1100.00"), Has("11.40"), Has("1128.60")));

    Exit();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString year_file = Path_Of_Year_Database(opening_year);
    // Joins bill, receipt and payment through their codes, so a missing link between them gives no
    // such line.
    EXPECT_EQ(
        Line_Of(
            "SELECT B.TotalKms, B.TotalAmount, B.TotalAmount_Tollgate, B.GrandTotal, R.TotalAmount, P.Amount,"
            " P.ChequeNo FROM Bill B JOIN Receipt R ON R.BillCode = B.Code"
            " JOIN PayModeDetails D ON D.ReceiptCode = R.Code JOIN PayMode P ON P.Code = D.PayModeCode",
            Open_Database(year_file)),
        "200|1100|40|1140|1128.6|1128.6|004512");
    const QString year_backups = QString("Backup/%1-%2").arg(opening_year).arg(opening_year + 1);
    const QFileInfoList backups = QDir(In_Application_Folder(year_backups)).entryInfoList({"*.BTB"});
    // Guards first() below against an empty list.
    ASSERT_EQ(backups.size(), 1);
    // Compared byte by byte. EXPECT_TRUE keeps a mismatch from printing both files.
    EXPECT_TRUE(Read_File(backups.first().filePath()) == Read_File(year_file));
}

TEST_F(InstalledProgram, RefusesASecondStartButNotOneAfterAKill)
{
    Launch(program);
    x.Wait_For(message_box);
    x.Press("Return");
    x.Wait_For("Login");

    QProcess second;
    Launch(second);
    x.Wait_For(message_box);
    x.Press("Return");
    // The exit code means nothing before the process has ended.
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(program.state(), QProcess::Running);

    // A kill leaves the program no chance to tidy up, so whatever marks it as running must not
    // block the next start.
    program.kill();
    // The same QProcess cannot be started again until it has ended.
    program.waitForFinished();
    Log_In();
}

TEST_F(InstalledProgram, EndsAtItsOneMessageWhenTheGeneralDatabaseIsLost)
{
    Delete_File(In_Application_Folder("Data/General.mdb"));
    Launch(program);
    // The splash, which bears the same title, may take the first Enter.
    int answered = 0;
    Wait_Until("the end of the program", [&] {
        if (x.Focused_Title() == message_box) {
            x.Press("Return");
            ++answered;
        }
        return program.waitForFinished(500) || program.state() == QProcess::NotRunning;
    });
    // One Return for the splash and one for the message; a third would mean a second message.
    EXPECT_LE(answered, 2);
    EXPECT_EQ(program.exitCode(), 1);
}

} // namespace
} // namespace corvanel
