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

} // namespace
} // namespace corvanel
