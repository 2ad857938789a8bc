#include "common/form.h"

#include "common/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/progress_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include <algorithm>

namespace corvanel {
namespace {

// The editor of a cell goes when it loses the focus, so its grid stands for it.
QWidget* Lasting_Control(QWidget* focused)
{
    for (QWidget* widget = focused; widget; widget = widget->parentWidget())
        if (qobject_cast<QAbstractItemView*>(widget))
            return widget;
    return focused;
}

} // namespace

Form::Form(const QString& name, const QString& caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        if (focused != this && isAncestorOf(focused))
            last_focused = Lasting_Control(focused);
    });
}

void Form::Show_Modal()
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && Workspace::Exists())
        owner = Workspace::Current().window();
    setParent(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    move(screen()->availableGeometry().center() - rect().center());

    QEventLoop loop;
    end_modal = [&loop] { loop.quit(); };
    show();
    setAttribute(Qt::WA_KeyboardFocusChange); // marks the focused button before any Tab; showing clears it
    activateWindow();
    QMetaObject::invokeMethod(this, &Form::Activated, Qt::QueuedConnection);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    end_modal = nullptr;
    if (owner)
        owner->activateWindow();
}

bool Form::Shows_Save() const
{
    return std::ranges::any_of(findChildren<QPushButton*>(),
                               [](const QPushButton* button) { return button->text() == "&Save"; });
}

void Form::On_Click(QAbstractButton* button, const std::function<void()>& handler)
{
    On(button, &QAbstractButton::clicked, [this, handler] {
        if (!Is_Long_Work_Running() && (!Workspace::Exists() || !Workspace::Current().Turns_User_Away(this)))
            handler();
    });
}

void Form::Set_Default_Button(QPushButton* button)
{
    default_button = button;
    button->setDefault(true);
}

Button* Form::Close_Button()
{
    auto* button = Named<Button>(this, "cmdClose", "&Close");
    On_Click(button, [this] { close(); });
    Set_Cancel_Button(button);
    return button;
}

bool Refuse(const QString& message, QWidget* field)
{
    Show_Critical(message);
    if (field)
        field->setFocus();
    return false;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    QAbstractButton* button = Is_Enter(event)                  ? default_button
                              : event->key() == Qt::Key_Escape ? cancel_button
                                                               : nullptr;
    if (button && !event->isAutoRepeat())
        button->click();
    else if (!button)
        QWidget::keyPressEvent(event);
}

// The window itself gets the focus when Qt finds no control to give it back to.
void Form::focusInEvent(QFocusEvent*)
{
    if (!last_focused)
        focusNextChild();
    else if (last_focused->isEnabled() && last_focused->isVisible())
        last_focused->setFocus();
}

// Round the window's own controls, both ways alike: Qt's chain of controls runs on into the rest of the
// main window, and comes back by other ways forward and backward.
bool Form::focusNextPrevChild(bool next)
{
    QWidget* stop = Next_Tab_Stop(this, next);
    if (!stop)
        return QWidget::focusNextPrevChild(next);
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Order_Tabs_By_Layout(this);
}

void Form::closeEvent(QCloseEvent* event)
{
    event->setAccepted(May_Close());
    if (!event->isAccepted())
        return;
    if (end_modal)
        end_modal();
    else if (Workspace::Exists())
        Workspace::Current().Release(this);
}

} // namespace corvanel
