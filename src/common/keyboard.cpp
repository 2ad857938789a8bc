#include "common/keyboard.h"

#include "platform/ui/controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace corvanel {
namespace {

// Lives as long as its field, and swallows the events for which `handler` returns true.
class EventHook : public QObject {
public:
    EventHook(QWidget* field, std::function<bool(QEvent*)> handler)
        : QObject(field), handler(std::move(handler))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override { return handler(event); }

private:
    std::function<bool(QEvent*)> handler;
};

} // namespace

void On_Enter(QWidget* field, const std::function<void()>& handler)
{
    new EventHook(field, [handler](QEvent* event) {
        const bool enter = event->type() == QEvent::KeyPress && Is_Enter(static_cast<QKeyEvent*>(event));
        if (enter)
            handler();
        return enter;
    });
}

void On_Focus(QWidget* field, const std::function<void(bool)>& handler)
{
    new EventHook(field, [handler](QEvent* event) {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // A context menu, or a look at another program, does not end the entry.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            handler(focus->gotFocus());
        return false;
    });
}

void Enter_To_Tab(std::initializer_list<QWidget*> fields)
{
    for (QWidget* field : fields)
        On_Enter(field, [field] { Send_Keys(field, Qt::Key_Tab); });
}

void Select_All_On_Focus(std::initializer_list<QWidget*> fields)
{
    for (QWidget* field : fields) {
        On_Focus(field, [field](bool got_focus) {
            // A click places the cursor after the focus has come, so the selection has to wait for it.
            const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton;
            if (got_focus)
                QMetaObject::invokeMethod(field, "selectAll",
                                          clicked ? Qt::QueuedConnection : Qt::DirectConnection);
        });
    }
}

void Send_Keys(QWidget* field, QKeyCombination key)
{
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(field, &press);
}

void Type_Into(QWidget& window, TypedKeys& keys)
{
    while (!keys.empty() && window.isVisible() && QApplication::activeModalWidget() == &window) {
        const std::unique_ptr<QKeyEvent> key = std::move(keys.front());
        keys.erase(keys.begin());
        QCoreApplication::sendEvent(window.windowHandle(), key.get());
    }
}

} // namespace corvanel
