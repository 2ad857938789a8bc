#include "shell/splash.h"

#include "common/keyboard.h"
#include "platform/desktop.h"
#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"
#include "platform/ui/look.h"

#include <QCheckBox>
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

void frmSplash::Run()
{
    show();
    activateWindow();
    loop.exec();
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent*)
{
    close();
}

void frmSplash::closeEvent(QCloseEvent*)
{
    Timer1.stop();
    loop.quit();
}

} // namespace corvanel
