#include "shell/main_window.h"

#include "common/report_hand_off.h"
#include "common/workspace.h"
#include "data/general_settings.h"
#include "data/procedures.h"
#include "data/schema_upgrade.h"
#include "data/state.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/formats.h"
#include "platform/ui/look.h"
#include "platform/ui/progress_dialog.h"
#include "shell/commands.h"
#include "shell/financial_year_entry.h"
#include "shell/login.h"
#include "shell/toolbar.h"
#include "upkeep/alert_message.h"
#include "upkeep/backup_restore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace corvanel {
namespace {

// Until its check has told whether the year's file is sound, a write into it waits: the check holds the file,
// and a damaged year is not written into.
void Before_Writing(const QString& path)
{
    if (Verdict_Of(path) != Verdict::Pending)
        return Wait_Until_Writable(path, No_Progress);
    ProgressDialog progress(QApplication::activeWindow(), "Checking the year, in MB", false);
    Wait_Until_Writable(path, progress.Callback());
}

// While the clerk finds the first bill, so that its save waits for neither: the first box, which loads its
// pictures, and a year that the system has not yet written out, such as one copied in, which the save's
// sync would write out whole.
void Prepare_First_Save()
{
    Desktop::Current().Prepare();
    if (!Year_Database_Path.isEmpty() && Verdict_Of(Year_Database_Path) != Verdict::Damaged)
        Write_Out_Beside(Year_Database_Path);
}

} // namespace

frmMain::frmMain()
    : Toolbar1(Named<Toolbar>(this, "Toolbar1")), workspace(Named<Workspace>(this, "workspace"))
{
    Report_Engine.emplace(In_Application_Folder("Reports"));
    setObjectName("frmMain");
    setWindowTitle(Application_Title + " : " +
                   (Current_Opening_Year.isEmpty() ? " [No Financial Year]" : Current_Opening_Year));
    setLayout(Stack({Toolbar1, {workspace, 1}}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    setGeometry(screen()->availableGeometry().adjusted(4, 28, -4, -4));
    Show_Background();

    connect(Toolbar1, &Toolbar::Command, this, [this](const QString& caption) {
        // After a dialog or a message the keys go to the window in front again.
        if (Toolbar1->isAncestorOf(focusWidget()))
            Return_To_Child();
        Run_Toolbar_Command(caption);
    });
    connect(Toolbar1, &Toolbar::Left, this, &frmMain::Return_To_Child);
    connect(workspace, &Workspace::Emptied, Toolbar1, &Toolbar::Take_Focus);
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, Toolbar1, &Toolbar::Take_Focus);

    Set_Write_Gate(Before_Writing);
    if (Verdict_Of(Year_Database_Path) != Verdict::Damaged)
        Update_Database_Changes();
    Set_Date_Format("dd/MM/yyyy");
    Set_File_Types();
    Set_General_Settings();
}

frmMain::~frmMain()
{
    Set_Write_Gate({});
}

void frmMain::Start(TypedKeys typed_ahead)
{
    showMaximized();
    Toolbar1->Take_Focus();
    frmLogin login(std::move(typed_ahead));
    QMetaObject::invokeMethod(
        &login, [] { Hold_Telling(false); }, Qt::QueuedConnection);
    login.Show_Modal();
    if (!login.Succeeded()) {
        close();
        return;
    }

    // No failure here may keep the user from the toolbar: Restore is the cure for a missing or damaged year.
    if (Current_Year_Code.isEmpty())
        Guarded("Login", "cmdLogin", [] { frmFinancialYearEntry().Show_Modal(); });
    if (!Is_Admin_User)
        Toolbar1->Hide_Item(administrator_command);
    QTimer::singleShot(0, this, Prepare_First_Save);
    Guarded("basMain", "Is_Alert_Due", [this] {
        bool due = false;
        if (Verdict_Of(Year_Database_Path) != Verdict::Damaged)
            Read_At_Start([&] { due = Is_Alert_Due(); });
        if (due)
            workspace->Show<frmAlertMessage>();
    });
}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(workspace->Close_All());
    if (!event->isAccepted())
        return;
    // The backup checks its copy, and so the year, itself.
    Stop_Year_Check();
    Auto_Data_Backup();
    emit Closed();
}

void frmMain::Show_Background()
{
    const bool small_screen = screen()->size() == QSize(800, 600);
    const QPixmap picture(
        In_Application_Folder(small_screen ? "Misc/MainPic-800.Jpg" : "Misc/MainPic-1024.Jpg"));
    workspace->Set_Background(picture.isNull() ? Picture("background") : picture);
}

void frmMain::Return_To_Child()
{
    if (Form* form = workspace->Front_Form())
        workspace->Send_User_To(form);
}

void Show_Working_Year_In_Caption()
{
    Workspace::Current().window()->setWindowTitle(Application_Title + " - " + Current_Opening_Year);
}

} // namespace corvanel
