#include "program/x_session.h"

#include <QFile>
#include <QTest>

namespace corvanel {
namespace {

constexpr int patience_ms = 60'000;
constexpr QSize screen{1366, 768};

} // namespace

void Wait_Until(const QString& what, const std::function<bool()>& condition)
{
    if (!QTest::qWaitFor(condition, patience_ms))
        throw std::runtime_error("Waited in vain for " + what.toStdString());
}

XSession::XSession(const QString& home) : screen_file(home + "/Xvfb_screen0")
{
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp",
                          "-noreset", "-fbdir", home});
    Wait_Until("the X server", [this] { return server.canReadLine(); });
    environment.insert("DISPLAY", ':' + server.readLine().trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" PROJECT_FOLDER
                                       "/tests/program/foreign_leaks.txt");
    environment.insert("LC_ALL", "C.UTF-8");
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(folder, home);

    const QString ready = home + "/window-manager-ready";
    Start(window_manager, "openbox", {"--startup", "touch '" + ready + "'"});
    Wait_Until("the window manager", [&] { return QFile::exists(ready); });
}

XSession::~XSession()
{
    for (QProcess* process : {&window_manager, &server}) {
        process->terminate();
        process->waitForFinished();
    }
}

void XSession::Start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw std::runtime_error("Could not start " + program.toStdString());
}

void XSession::Press(const QString& keys) const
{
    Xdotool(QStringList{"key"} + keys.split(' '));
}

void XSession::Write(const QString& text) const
{
    Xdotool({"type", "--", QString(text).replace('\n', '\r')});
}

QString XSession::Focused_Title() const
{
    return Xdotool({"getwindowfocus", "getwindowname"});
}

void XSession::Wait_For(const QString& title) const
{
    QString focused;
    if (!QTest::qWaitFor([&] { return (focused = Focused_Title()) == title; }, patience_ms))
        throw std::runtime_error(QString("Waited in vain for the window \"%1\"; \"%2\" has the focus")
                                     .arg(title, focused)
                                     .toStdString());
}

// The server's screen file ends with the pixels, row by row.
QColor XSession::Colour_At(QPoint point) const
{
    QFile file(screen_file);
    QRgb pixel = 0;
    const qint64 pixels_from_end = qint64{screen.height() - point.y()} * screen.width() - point.x();
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - pixels_from_end * qint64{sizeof pixel}))
        throw std::runtime_error("Could not read the screen");
    file.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
    return pixel;
}

QString XSession::Xdotool(const QStringList& arguments) const
{
    QProcess tool;
    Start(tool, "xdotool", arguments);
    tool.waitForFinished();
    return tool.readAllStandardOutput().trimmed();
}

} // namespace corvanel
