#include "platform/ui/application.h"

#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/ui/look.h"

#include <QIcon>

namespace corvanel {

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
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        Show_Error_Message(Application_Title, "Event", Error::From(failure));
        return true;
    }
}

} // namespace corvanel
