#include "shell/main_window.h"
#include "shell/splash.h"
#include "support/clerk.h"
#include "support/data_test.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace corvanel {
namespace {

using Splash = DataTest;

// The files are opened while the splash is on screen, once, before the program goes on; Enter then closes it.
TEST_F(Splash, OpensTheFilesOnceWhileItIsOnScreen)
{
    frmSplash splash;
    std::vector<bool> on_screen;
    splash.Run([&] {
        on_screen.push_back(splash.isVisible() && splash.windowHandle()->isExposed());
        QTimer::singleShot(0, [&] { QTest::keyClick(splash.focusWidget(), Qt::Key_Return); });
    });
    EXPECT_THAT(on_screen, ElementsAre(true));
    EXPECT_FALSE(splash.isVisible());
}

// A slow check of the year keeps the events going; Enter meanwhile must not leave the screen empty.
TEST_F(Splash, StaysOnScreenUntilTheWorkHasEndedWhateverCloseItMeanwhile)
{
    frmSplash splash;
    std::vector<bool> on_screen;
    splash.Run([&] {
        QTest::keyClick(splash.focusWidget(), Qt::Key_Return);
        QTest::mouseDClick(&splash, Qt::LeftButton);
        QCoreApplication::processEvents();
        on_screen.push_back(splash.isVisible());
        splash.close();
        on_screen.push_back(splash.isVisible());
    });
    EXPECT_THAT(on_screen, ElementsAre(true, true));
    EXPECT_FALSE(splash.isVisible());
}

// The clerk types ahead while the program starts: what the splash received before its work ended, and what
// waited in the queue until then, reaches the login in order. Only the Enter that closed the splash is taken.
TEST_F(Splash, KeysTypedWhileItIsUpReachTheLoginInOrder)
{
    TypedKeys typed_ahead;
    {
        frmSplash splash;
        splash.Run([&] {
            QWindow* window = splash.windowHandle();
            QTest::keyClick(window, 'a');
            QTest::keyClick(window, 'd');
            QTest::keyClick(window, Qt::Key_Return);
            for (const auto& [key, text] : {std::pair{Qt::Key_M, "m"},
                                            {Qt::Key_I, "i"},
                                            {Qt::Key_N, "n"},
                                            {Qt::Key_Tab, ""},
                                            {Qt::Key_X, "x"}})
                QCoreApplication::postEvent(window,
                                            new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        });
        EXPECT_FALSE(splash.isVisible());
        typed_ahead = splash.Typed_Ahead();
    }

    // A message over the login, as the check's verdict may be, keeps the keys until it is answered.
    frmMain window;
    QTimer::singleShot(0, [] {
        QDialog message;
        message.setObjectName("message");
        message.exec();
    });
    In_Dialog("message", [] {
        QApplication::activeModalWidget()->close();
        // As the window manager does.
        QApplication::activeModalWidget()->activateWindow();
    });
    In_Dialog("frmLogin", [] {
        Settle();
        EXPECT_EQ(Text_Of("txtUserName"), "admin");
        EXPECT_EQ(Text_Of("txtPassword"), "x");
        EXPECT_EQ(Focused(), "txtPassword");
        Type("{Backspace}" + admin_password + "{Enter}");
    });
    window.Start(std::move(typed_ahead));
    Settle();
    EXPECT_TRUE(window.isVisible() && Is_Admin_User);
}

} // namespace
} // namespace corvanel
