#include "data/configuration.h"
#include "data/interrupted_work.h"
#include "data/state.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "platform/error_report.h"
#include "platform/single_instance.h"
#include "platform/ui/application.h"
#include "platform/ui/system_desktop.h"
#include "shell/main_window.h"
#include "shell/splash.h"

#include <QTimer>

namespace corvanel {
namespace {

int Main()
{
    Application_Folder = QCoreApplication::applicationDirPath();
    const SingleInstance instance(Application_Folder);
    if (instance.Is_Another_Running()) {
        Show_Critical(Application_Title + " is already running!\nYou can switch to it using Task bar.");
        return 1;
    }
    if (!Guarded("basMain", "Main", Load_Configuration))
        return 1;
    // Opening the two database files derives their keys, which takes a while: the splash shows meanwhile. The
    // year's file is then checked beside the clerk's work; a fault that it finds is told over the login.
    auto typed_ahead = std::make_shared<TypedKeys>();
    Hold_Telling(true);
    {
        frmSplash splash;
        splash.Run([&splash] {
            Set_Basic_Values();
            Clear_Interrupted_Work();
            Check_Working_Year();
            if (!General_File_Opened_At_Start())
                splash.close();
        });
        *typed_ahead = splash.Typed_Ahead();
    }
    if (!General_File_Opened_At_Start())
        return 1;

    frmMain main_window;
    QObject::connect(&main_window, &frmMain::Closed, qApp, [] { QCoreApplication::exit(); });
    QTimer::singleShot(0, &main_window,
                       [&main_window, typed_ahead] { main_window.Start(std::move(*typed_ahead)); });
    const int code = QApplication::exec();
    Forget_Verdicts();
    return code;
}

} // namespace
} // namespace corvanel

int main(int argument_count, char** arguments)
{
    const corvanel::Application application(argument_count, arguments);
    const corvanel::SystemDesktop desktop;
    QApplication::setQuitOnLastWindowClosed(false);
    return corvanel::Main();
}
