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

    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1.start(5000);
    qApp->installEventFilter(this);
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

// Enter closes the splash; every other key is kept for the login, which the clerk is already typing into.
bool frmSplash::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!closing && Is_Enter(key))
            close();
        else
            typed_ahead.emplace_back(key->clone());
    }
    return true;
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent*)
{
    close();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    closing = true;
    if (working) {
        closing_after_work = true;
        event->ignore();
        return;
    }
    // What was typed while the work ran still waits in the queue, and is kept too.
    if (!std::exchange(drained, true)) {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
    }
    Timer1.stop();
    loop.quit();
}

} // namespace corvanel
