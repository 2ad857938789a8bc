/*
 * Sets the program's name, icon, locale and look at start, then stands in the path of the events
 * Qt delivers. An unclaimed Alt+letter stops here as handled, and an exception from a handler
 * becomes a message.
 */
#include "platform/ui/application.h"

#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/ui/look.h"

#include <QIcon>
#include <QKeyEvent>

namespace corvanel {
namespace {

// An Alt+letter that no enabled button has claimed would be typed over the text selected in a box.
bool Is_Unclaimed_Shortcut(const QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift does not matter, but Ctrl must be up: Windows reports AltGr as Ctrl+Alt, and the
    // characters typed with it must still reach the box.
    return (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier &&
           key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
}

} // namespace

Application::Application(int& argument_count, char** arguments) : QApplication(argument_count, arguments)
{
    setApplicationName(Application_Title);
    setWindowIcon(Picture("app"));
    QLocale::setDefault(QLocale::c());
    Apply_Look();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return Is_Unclaimed_Shortcut(receiver, event) || QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        Show_Error_Message(Application_Title, "Event", Error::From(failure));
        // The event counts as handled, so Qt does not offer it to a parent.
        return true;
    }
}

} // namespace corvanel
