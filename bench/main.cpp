// corvanel-bench <application folder> fill <bills> | time | memory | cold | start | saves
// The administrator's password is taken from CORVANEL_ADMIN_PASSWORD.

#include "bench/bench_desktop.h"
#include "bench/launch.h"
#include "bench/operations.h"
#include "bench/sample_year.h"
#include "data/configuration.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/ui/application.h"

#include <iostream>

namespace corvanel {
namespace {

// Picks the benchmark by its mode and runs it; failures leave as exceptions, which main turns into
// the exit status.
void Run(const QStringList& arguments)
{
    // Argument 0 is the program itself and 1 the application folder. A missing argument reads as
    // an empty string.
    const QString mode = arguments.value(2);
    // Returns before any configuration is loaded, as this mode only watches a program launched
    // from the folder.
    if (mode == "start") {
        Time_Start(arguments.value(1));
        return;
    }

    BenchDesktop desktop;
    Application_Folder = arguments.value(1);
    Load_Configuration();
    Set_Basic_Values();

    const QString admin_password = qEnvironmentVariable("CORVANEL_ADMIN_PASSWORD");
    // A count that is no number becomes 0. The last branch takes "time" and also every mode not
    // named here.
    if (mode == "fill")
        Fill_Sample_Year(arguments.value(3).toInt());
    else if (mode == "memory")
        Measure_Memory(desktop, admin_password);
    else if (mode == "cold")
        Time_Cold(desktop, admin_password);
    else if (mode == "saves")
        Time_Saves(Application_Folder, admin_password);
    else
        Time_Operations(desktop, admin_password);

    // An operation that was refused would otherwise pass for a fast one.
    for (const Message& message : desktop.messages)
        if (message.kind == MessageKind::Critical)
            throw std::runtime_error(message.text.toStdString());
}

} // namespace
} // namespace corvanel

int main(int argument_count, char** arguments)
{
    const corvanel::Application application(argument_count, arguments);
    // Benchmarks close and reopen windows as they go, so the last one closing must not ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        corvanel::Run(QApplication::arguments());
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
