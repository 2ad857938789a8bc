#include "shell/splash.h"

#include "common/keyboard.h"
#include "platform/desktop.h"
#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"
#include "platform/ui/look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace corvanel {

frmSplash::frmSplash() : QLabel(nullptr, Qt::FramelessWindowHint)
{
    setObjectName("frmSplash");
    setWindowTitle(Application_Title);
    setPixmap(Picture("splash"));
    setFixedSize(pixmap().size());
    move(screen()->availableGeometry().center() - rect().center());

    auto* chkShowBackPic = Named<QCheckBox>(this, "chkShowBackPic", "Show Background Picture");
    chkShowBackPic->setChecked(true);
    chkShowBackPic->setFocus();
    setLayout(Stack({Stretch, Line({chkShowBackPic, Stretch})}));
    layout()->setContentsMargins(14, 8, 14, 8);

    On_Enter(chkShowBackPic, [this] { close(); });
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1.start(5000);
}

void frmSplash::Run(const std::function<void()>& meanwhile)
{
    work = meanwhile;
    show();
    activateWindow();
    loop.exec();
    Work();
}

void frmSplash::Work()
{
    if (!work)
        return;
    working = true;
    std::exchange(work, nullptr)();
    working = false;
    if (closing_after_work)
        close();
}

// The work waits for the first paint to reach the screen, so that the clerk sees the program start at once.
void frmSplash::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (work)
        QTimer::singleShot(0, this, [this] {
            if (!work)
                return;
            QGuiApplication::sync();
            Work();
        });
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent*)
{
    close();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    if (working) {
        closing_after_work = true;
        event->ignore();
        return;
    }
    Timer1.stop();
    loop.quit();
}

} // namespace corvanel
