#include "platform/ui/application.h"

#include <QTemporaryFile>
#include <gmock/gmock.h>

// What the system's font and X libraries keep until the process ends is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Deriving a database key frees a great many small blocks, which the default quarantine makes slow.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

int main(int argument_count, char** arguments)
{
    testing::InitGoogleMock(&argument_count, arguments);

    QTemporaryFile screens;
    screens.open();
    screens.write(R"({"screens": [{"name": "office", "width": 1366, "height": 768, "logicalDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "default.warning=false");

    const corvanel::Application application(argument_count, arguments);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
