#include "shell/splash.h"
#include "support/data_test.h"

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

} // namespace
} // namespace corvanel
