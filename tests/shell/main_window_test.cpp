/*
 * Drives the main window the way a clerk does, by keys typed into the login, the toolbar and the
 * child windows, and checks the outcome in the user globals, the messages shown and the forms open
 * in the workspace. A modal dialog blocks the call that opens it, so a test hands its script to
 * In_Dialog first and opens the dialog afterwards. One fixture owns a window that has not been
 * started yet; the other rebuilds the window for each state of the year's database file. The
 * current user, the workspace and the year file are shared with the program, so the order of
 * set-up, login and check matters.
 */
#include "common/workspace.h"
#include "data/users.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "platform/ui/look.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/password_prompt.h"
#include "shell/toolbar.h"
#include "support/clerk.h"
#include "support/data_test.h"
#include "support/page_cache.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace corvanel {
namespace {

const QString refusal = "Invalid UserName/Password, try again!";

class MainWindow : public DataTest {
protected:
    MainWindow()
    {
        // Runs after the base class has set itself up, so the user found in these globals after a
        // login was put there by that login.
        Current_User_Code = 0;
        Is_Admin_User = false;
    }

    // Returns once the login is over, so the caller can check its result at once. `at_login` may
    // therefore capture the caller's locals by reference.
    void Start(const std::function<void()>& at_login)
    {
        In_Dialog("frmLogin", at_login);
        window.Start();
        Settle();
    }

    void Log_In()
    {
        Start([] { Type("admin{Tab}" + admin_password + "{Enter}"); });
    }

    // Looks through the actions at any depth below the window, for an exact caption. A hidden
    // action counts as not offered, a disabled one still as offered.
    bool Offers(const QString& caption) const
    {
        return std::ranges::any_of(window.findChildren<QAction*>(), [&](const QAction* item) {
            return item->text() == caption && item->isVisible();
        });
    }

    // As a member of the derived class it is destroyed before the DataTest part, while the test
    // data is still in place.
    frmMain window;
};

TEST_F(MainWindow, TheAdministratorLogsInWithAHashedPassword)
{
    Start([this] {
        Type("admin");
        // With a name but no password yet, only Cancel can be pressed.
        EXPECT_EQ(Enabled("cmdLogin cmdCancel"), "cmdCancel");
        // Two refusals: the right name with the password in capitals, then the right password with
        // a space after the name.
        Type("{Enter}" + admin_password.toUpper() + "{Enter}");
        Type("admin {Tab}" + admin_password + "{Enter}");
        EXPECT_THAT(Messages(), ElementsAre(refusal, refusal));
        // No password is typed here. The one from the attempt before is still in its box, and the
        // quote typed within the name must not spoil the login.
        Type("ad'min{Enter}");
    });
    EXPECT_EQ(window.windowTitle(), "Corvanel : 2024");
    EXPECT_TRUE(window.isVisible() && Is_Admin_User);
    EXPECT_EQ(Current_User_Name, "ADMIN");
    EXPECT_EQ(Get_Setting("Login", "UserName"), "1");
    EXPECT_TRUE(Offers("User Profiles"));
}

TEST_F(MainWindow, AClerkLogsInWithAnEncodedPasswordAndGetsNoUserProfiles)
{
    const QString name(credential_length, 'c');
    const QString password(credential_length, 'p');
    // The row holds both name and password encoded, so the login succeeds only if it allows for
    // the encoding. Code 5 is what the current user must become.
    Open_General_Database().Insert(
        "UsersProfile",
        {{"UserCode", 5}, {"UserName", Encode_Text(name)}, {"Password", Encode_Text(password)}});
    Start([&] {
        // The administrator's password does not open another user's account. After the refusal the
        // name is still in its box, so Tab and the right password are enough.
        Type(name + "{Tab}" + admin_password + "{Enter}");
        EXPECT_THAT(Messages(), ElementsAre(refusal));
        Type("{Tab}" + password + "{Enter}");
    });
    EXPECT_EQ(Current_User_Code, 5);
    EXPECT_FALSE(Is_Admin_User || Offers("User Profiles"));
    // Hiding the menu entry is not the only bar: the command called directly must open nothing for
    // a clerk either.
    Run_Toolbar_Command("User Profiles");
    EXPECT_THAT(Workspace::Current().Forms(), IsEmpty());
}

// The first save's sync would otherwise write out whole a year that was copied in by hand.
TEST_F(MainWindow, AYearThatTheSystemHasNotYetWrittenOutIsWrittenOutOnceTheClerkIsIn)
{
    if (!Leave_Unwritten(Year_Database_Path))
        GTEST_SKIP() << "The system does not tell which pages of a file it has not yet written out.";
    const PageCache pages(Year_Database_Path);
    Log_In();
    // The writing out need not be finished when the login returns. qWaitFor keeps events running
    // while it polls, and gives up after ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.Unwritten_Pages() == 0; }, 10'000));
}

TEST_F(MainWindow, CancellingTheLoginEndsTheApplication)
{
    // With no user left, an attempt gets a message of its own instead of the usual refusal.
    Open_General_Database().Execute("DELETE FROM UsersProfile");
    Start([this] {
        Type("a{Tab}b{Enter}");
        EXPECT_THAT(Messages(), ElementsAre("No Users"));
        Type("{Esc}");
    });
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, TheToolbarWorksByKeyboardAndAWindowBeingEditedStopsTheExit)
{
    Log_In();
    // F10 goes to the first button, Bill. Four steps right reach Setup, the first Down opens its
    // menu on Route Details and the second moves to Vehicle Types.
    const QString open_vehicle_types = "{F10}{Right}{Right}{Right}{Right}{Down}{Down}{Enter}";
    // Asking for the same window twice must leave one form, not two.
    Type(open_vehicle_types + open_vehicle_types);
    ASSERT_EQ(Workspace::Current().Forms().size(), 1);
    EXPECT_EQ(Front_Window()->windowTitle(), "Vehicle Types");

    Type("{Alt+N}Tan{F10}{Esc}");
    EXPECT_EQ(Focused(), "txtName");
    Type("{F10}{End}{Enter}");
    EXPECT_THAT(Messages(), ElementsAre("Save or Cancel the Record"));
    EXPECT_TRUE(window.isVisible());

    // Alt+C drops the edit and Esc closes the form, which leaves the focus on the toolbar's first
    // button. Left wraps round from there to Exit, and nothing stops it now.
    Type("{Alt+C}{Esc}");
    EXPECT_EQ(Focused(), "Bill");
    Type("{Left}{Enter}");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, EveryToolbarCommandIsReachedByKeysOnASmallScreen)
{
    // In the order of the toolbar and its menus, because the keys are worked out from the
    // positions in this table.
    const std::pair<QString, QStringList> commands[] = {
        {"Bill", {}},
        {"Receipt", {}},
        {"Pay-Mode", {}},
        {"Reports", {"Bill Details", "Billing Status", "Pay-Mode Details", "Vehiclewise Bill Details"}},
        {"Setup",
         {"Route Details", "Vehicle Types", "Destination Details", "Vehicle Reg. No.", "Tollgate Names",
          "Settings: Batch Edit-Route Rate Per KM/KG"}},
        {"Options", {"Alert Message", "Alert Settings", "General Options"}},
        {"Tools",
         {"Backup", "Restore", "Your Profile", "User Profiles", "Financial Year - View",
          "Financial Year - Edit", "Year End Process"}},
        {"About Software", {}},
        {"Exit", {}}};
    Log_In();
    window.showNormal();
    // Only which command the keys reach counts here, not what it does.
    auto* toolbar = window.findChild<Toolbar*>("Toolbar1");
    QObject::disconnect(toolbar, &Toolbar::Command, &window, nullptr);
    QStringList reached;
    QObject::connect(toolbar, &Toolbar::Command, toolbar,
                     [&](const QString& caption) { reached << caption; });

    // The font belongs to the whole application, so it is put back however the test ends, or later
    // tests would run with the large one.
    const auto restore_font = qScopeGuard([] { QApplication::setFont(Look_Font()); });
    QFont large = Look_Font();
    large.setPointSize(14);
    // 1024 x 768 at 125% and at 150%, with a 14 pt font at 100% and at 150%.
    const std::pair<QSize, QFont> screens[] = {
        {{819, 590}, Look_Font()}, {{683, 488}, Look_Font()}, {{1024, 740}, large}, {{683, 488}, large}};
    for (const auto& [screen, font] : screens) {
        QApplication::setFont(font);
        window.resize(screen);
        Settle();
        reached.clear();
        QStringList expected;
        for (qsizetype button = 0; button < std::ssize(commands); ++button) {
            const auto& [caption, items] = commands[button];
            // One Right for each button passed and one Down more than the item's index. "Your
            // Profile" is item 2 of button 6, so it takes six Rights and three Downs.
            const QString walk = "{F10}" + QString("{Right}").repeated(button);
            if (items.isEmpty())
                Type(walk + "{Enter}");
            for (qsizetype item = 0; item < items.size(); ++item)
                Type(walk + QString("{Down}").repeated(item + 1) + "{Enter}");
            expected << (items.isEmpty() ? QStringList{caption} : items);
        }
        // Comparing whole lists also catches a command that fires twice or out of turn.
        EXPECT_EQ(reached, expected) << screen.width() << ' ' << font.pointSize();
    }
}

// A restore replaces the year's file: meanwhile no click, key or call of the toolbar opens a window on it.
TEST_F(MainWindow, NoCommandStartsWhileAYearIsRestored)
{
    Log_In();
    const QString backup = Write_File("2024.BTB", Read_File(Year_Database_Path));
    QTimer meanwhile;
    // With an interval of 0 this runs on each pass of the event loop, until the progress dialog is
    // found among the top-level windows.
    meanwhile.callOnTimeout([&] {
        for (QWidget* dialog : QApplication::topLevelWidgets())
            if (dialog->windowTitle() == "Restoring") {
                // Stopped before the attempts, since the input below may run events and would
                // otherwise enter this handler again.
                meanwhile.stop();
                Click("Bill");
                Type("{F10}{Enter}");
                Run_Toolbar_Command("Bill");
            }
    });
    meanwhile.start(0);
    desktop.paths = {backup};
    Run_Toolbar_Command("Restore");
    // A stopped timer proves that the dialog was seen and the attempts were made. Without this the
    // empty workspace below would prove nothing.
    EXPECT_FALSE(meanwhile.isActive());
    EXPECT_EQ(Messages().last(), "Restore Over.");
    EXPECT_THAT(Workspace::Current().Forms(), IsEmpty());
}

TEST_F(MainWindow, TheKeysComeBackFromTheToolbarToTheCellBeingTypedInto)
{
    Add_Rows("RouteDetails", "Code, Name", {"1|Anekal"});
    Log_In();
    Run_Toolbar_Command("Settings: Batch Edit-Route Rate Per KM/KG");
    Settle();
    // Types 80 into a cell, visits the toolbar and comes back. Tab must then move on from that
    // same cell, so that 5 lands in the next one.
    Type("{Alt+E}80{F10}{Esc}{Tab}5");

    In_Dialog("frmAbout", [] { Type("{Esc}"); });
    // End is Exit, and one step left of it is About Software. After that dialog closes, Tab and 2
    // must carry on from the cell holding 5.
    Type("{F10}{End}{Left}{Enter}");
    Type("{Tab}2{Enter}");
    EXPECT_THAT(Rows_Of("sprRoute"), ElementsAre("Anekal|80|5.00|2.00|0"));
}

TEST_F(MainWindow, OnASmallScreenEveryWindowOpensInsideTheWorkspaceWithItsFocusInView)
{
    Log_In();
    window.showNormal();
    const Workspace& workspace = Workspace::Current();
    // 1024 x 768, and 1366 x 768 at 125%. Only the bill window is wider, and the workspace scrolls to it.
    for (const QSize screen : {QSize(1024, 740), QSize(1093, 590)}) {
        window.resize(screen);
        Settle();
        for (const QString caption :
             {"Bill", "Receipt", "Pay-Mode", "Bill Details", "Billing Status", "Pay-Mode Details",
              "Vehiclewise Bill Details", "Route Details", "Vehicle Types", "Destination Details",
              "Vehicle Reg. No.", "Tollgate Names", "Settings: Batch Edit-Route Rate Per KM/KG",
              "Alert Message", "Alert Settings", "General Options", "Your Profile", "User Profiles"}) {
            Run_Toolbar_Command(caption);
            Settle();
            const QRect view = workspace.viewport()->rect();
            // The frame's position shifts as the workspace scrolls. Adding the scroll offset gives
            // its place in the unscrolled workspace: a frame at x = -50 with the bar at 50 lies at
            // 0.
            const QPoint scrolled(workspace.horizontalScrollBar()->value(),
                                  workspace.verticalScrollBar()->value());
            const QWidget* frame = workspace.Front_Form()->parentWidget();
            const std::string name = caption.toStdString() + " at " + std::to_string(screen.width());
            EXPECT_GE(frame->x() + scrolled.x(), 0) << name;
            EXPECT_GE(frame->y() + scrolled.y(), 0) << name;
            // An equality, so the bill window must be too large for the view, just as the others
            // must fit.
            EXPECT_EQ(view.contains(frame->geometry().translated(scrolled)), caption != "Bill") << name;
            EXPECT_EQ(workspace.verticalScrollBar()->maximum(), 0) << name;
            const QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << name;
            // No scroll offset is added here: the focused control must be in view as the workspace
            // stands scrolled now.
            EXPECT_TRUE(view.contains({focus->mapTo(workspace.viewport(), QPoint()), focus->size()}))
                << name << ' ' << focus->objectName().toStdString();
            // The next window must open into an empty workspace, or Front_Form and the scroll bars
            // could reflect this one.
            ASSERT_TRUE(Workspace::Current().Close_All());
        }
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(MainWindow, ThePromptTakesOnlyTheDatabasePassword)
{
    Log_In();
    Database_Password = "Secret";
    // Spaces around the password are ignored, but capitals count. Esc refuses even with the right
    // text typed, and still brings the message. A blank entry leaves the prompt open, so Alt+C has
    // to close it.
    const std::pair<const char*, bool> cases[] = {{" Secret {Enter}", true},
                                                  {"secret{Enter}", false},
                                                  {"Secret{Esc}", false},
                                                  {" {Enter}{Alt+C}", false}};
    for (const auto& [keys, accepted] : cases) {
        In_Dialog("frmPassword", [keys = keys] { Type(keys); });
        EXPECT_EQ(Is_Database_Password_Entered(), accepted) << keys;
        EXPECT_EQ(Messages().contains("Invalid Password."), !accepted) << keys;
    }
}

class LostYear : public DataTest {
protected:
    // Starts the program over the year file with `content`, or over none, waits for the check of the year and
    // logs in.
    std::unique_ptr<frmMain> Start_Over(const std::optional<QByteArray>& content)
    {
        // Connections are closed before the file is replaced, so that nothing goes on reading the
        // old one.
        Database::Close_All();
        Delete_File(Year_Database_Path);
        if (content)
            Create_Private_File(Year_Database_Path, *content);
        Set_Basic_Values();
        Check_Working_Year();
        // The verdict comes in while events run. Starting the window earlier would test a year
        // still being checked.
        while (Verdict_Of(Year_Database_Path) == Verdict::Pending)
            Settle();
        auto window = std::make_unique<frmMain>();
        In_Dialog("frmLogin", [] { Type("admin{Tab}" + admin_password + "{Enter}"); });
        window->Start();
        Settle();
        return window;
    }
};

TEST_F(LostYear, IsToldOnceAndTheMainWindowStillOpens)
{
    // This due alert is part of the good copy read next. It makes the Alert Message window open at
    // the last start, while the damaged starts must open no form.
    Add_Rows("AlertSettings", "Code, Particulars, AlertDate", {"1|Insurance|2024-04-01"});
    const QByteArray good = Read_File(Year_Database_Path);
    // Damage within, where the header still opens.
    QByteArray spoilt_within = good;
    // Inverting the bits is sure to change the byte, whatever it was: 0x00 becomes 0xFF. The file
    // keeps its length.
    spoilt_within[good.size() - 100] = static_cast<char>(~spoilt_within[good.size() - 100]);
    // An empty optional means no file at all, while an empty QByteArray means a file of zero
    // length, and the two are reported differently.
    const std::pair<std::optional<QByteArray>, QString> cases[] = {
        {{}, "Corvanel2024.MDB is missing."},
        {QByteArray(), "Corvanel2024.MDB is damaged."},
        {QByteArray(4096, 'x') + good.mid(4096), "Corvanel2024.MDB cannot be read"},
        {spoilt_within, "Corvanel2024.MDB is damaged."}};
    for (const auto& [content, fault] : cases) {
        const auto window = Start_Over(content);
        // ElementsAre with one matcher demands exactly one message, holding all three texts.
        EXPECT_THAT(Messages(), ElementsAre(AllOf(Has("financial year 2024 - 2025 cannot be opened"),
                                                  Has(fault), Has("Tools > Restore"))));
        EXPECT_TRUE(window->isVisible() && Is_Admin_User);
        EXPECT_EQ(window->windowTitle(), "Corvanel : 2024");
        EXPECT_THAT(Workspace::Current().Forms(), IsEmpty());
    }

    // With the good file back, the same steps bring no message and the alert opens, so the earlier
    // faults have left nothing behind.
    const auto window = Start_Over(good);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Workspace::Current().Front_Form()->windowTitle(), "Alert Message");
}

} // namespace
} // namespace corvanel
