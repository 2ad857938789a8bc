#include "platform/ui/application.h"

#include <QTemporaryFile>
#include <gmock/gmock.h>

// What the system's font and X libraries keep until the process ends is not ours to free.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\n";
}

// Deriving a database key frees a great many small blocks, which the default quarantine makes slow. The
// sanitizer's record of each thread's dynamic TLS can hold nonsense under this C library, which makes the
// leak check at the end crash, depending only on where blocks happen to lie; the check does without it.
extern "C" const char* __asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "quarantine_size_mb=16:intercept_tls_get_addr=0";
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
