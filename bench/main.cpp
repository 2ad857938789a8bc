// corvanel-bench <application folder> fill <bills> | time | memory
// The administrator's password is taken from CORVANEL_ADMIN_PASSWORD.

#include "bench/operations.h"
#include "bench/sample_year.h"
#include "data/configuration.h"
#include "data/state.h"
#include "data/working_year.h"
#include "platform/ui/application.h"
#include "support/scripted_desktop.h"

#include <iostream>

namespace corvanel {
namespace {

void Run(const QStringList& arguments)
{
    const ScriptedDesktop desktop;
    Application_Folder = arguments.value(1);
    Load_Configuration();
    Set_Basic_Values();

    const QString admin_password = qEnvironmentVariable("CORVANEL_ADMIN_PASSWORD");
    if (arguments.value(2) == "fill")
        Fill_Sample_Year(arguments.value(3).toInt());
    else if (arguments.value(2) == "memory")
        Measure_Memory(admin_password);
    else
        Time_Operations(admin_password);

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
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        corvanel::Run(QApplication::arguments());
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
