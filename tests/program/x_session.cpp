/*
 * Gives a test its own X server and window manager, sends keys through xdotool and reads the
 * screen from the file that the server keeps. The constructor works in a fixed order: the server
 * picks a display, a connection of our own is opened to it, the environment is filled, and only
 * then is the window manager started with it. Wait_For is what keeps a test in step, as it wants
 * both the right title and a program that has answered several pings in a row. Startup failures
 * and waits that run out are thrown as runtime_error.
 */
#include "program/x_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <cstring>

#include <poll.h>
#include <xcb/xcb.h>

namespace corvanel {
namespace {

// Limits a whole wait, while answer_ms limits a single ping within it.
constexpr int patience_ms = 60'000;
constexpr int answer_ms = 5'000;
constexpr QSize screen{1366, 768};

// A Qt program answers a ping while it reads the X events, before it hands them on. So the first answer shows
// the events before the ping read, the second those events handed to the windows, the third the work that
// they queued.
constexpr int pings_in_a_row = 3;

std::uint32_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the name if it is not there yet, so a missing reply means an
    // error. The reply is allocated by xcb and must go to free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply{
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        free};
    if (!reply)
        throw std::runtime_error(std::string("Could not name ") + name);
    return reply->atom;
}

} // namespace

void Wait_Until(const QString& what, const std::function<bool()>& condition)
{
    // Events are processed between the checks, so the state of a QProcess moves on during the
    // wait.
    if (!QTest::qWaitFor(condition, patience_ms))
        throw std::runtime_error("Waited in vain for " + what.toStdString());
}

XSession::XSession(const QString& home) : screen_file(home + "/Xvfb_screen0")
{
    // With -displayfd the server chooses a free display and writes its number to standard output
    // once it is ready. -noreset keeps it going when its last client leaves, and -fbdir puts the
    // screen file into home.
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp",
                          "-noreset", "-fbdir", home});
    Wait_Until("the X server", [this] { return server.canReadLine(); });
    // A line holding 99 becomes ":99".
    environment.insert("DISPLAY", ':' + server.readLine().trimmed());
    connection = {xcb_connect(environment.value("DISPLAY").toLatin1(), nullptr), xcb_disconnect};
    // xcb_connect does not return null on failure; the error shows only here.
    if (xcb_connection_has_error(connection.get()))
        throw std::runtime_error("Could not reach the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // The answers to pings go to the root window, to those who hear what happens to it.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &events);
    protocols_atom = Atom(connection.get(), "WM_PROTOCOLS");
    ping_atom = Atom(connection.get(), "_NET_WM_PING");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" PROJECT_FOLDER
                                       "/tests/program/foreign_leaks.txt");
    environment.insert("LC_ALL", "C.UTF-8");
    // Settings and files that the programs put under their home folders land in the test's folder.
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(folder, home);

    const QString ready = home + "/window-manager-ready";
    // The startup command creates the file, so its existence shows that openbox has come up.
    Start(window_manager, "openbox", {"--startup", "touch '" + ready + "'"});
    Wait_Until("the window manager", [&] { return QFile::exists(ready); });
}

XSession::~XSession()
{
    // The window manager goes first, since it is a client of the server.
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
    // Each word becomes one key, so names are parted by exactly one space.
    Xdotool(QStringList{"key"} + keys.split(' '));
}

void XSession::Write(const QString& text) const
{
    // The "--" lets a text begin with a dash without being taken for an option.
    Xdotool({"type", "--", QString(text).replace('\n', '\r')});
}

QString XSession::Focused_Title() const
{
    // xdotool chains the two commands: the second names the window that the first found.
    return Xdotool({"getwindowfocus", "getwindowname"});
}

void XSession::Wait_For(const QString& title) const
{
    QString focused;
    const auto ready = [&] {
        const QString window = Xdotool({"getwindowfocus"});
        focused = Xdotool({"getwindowname", window});
        // Only a window with the right title is pinged. The title is then read afresh, because the
        // work done before the last answer may have moved the focus. The last title seen goes into
        // the error message.
        return focused == title && Is_Idle(window.toUInt()) && (focused = Focused_Title()) == title;
    };
    if (!QTest::qWaitFor(ready, patience_ms))
        throw std::runtime_error(QString("Waited in vain for the window \"%1\"; \"%2\" has the focus")
                                     .arg(title, focused)
                                     .toStdString());
}

// The server's screen file ends with the pixels, row by row.
QColor XSession::Colour_At(QPoint point) const
{
    QFile file(screen_file);
    QRgb pixel = 0;
    // Counting from the end makes the length of the file's header irrelevant. For the point 30,
    // 700 it is 68 rows of 1366 less 30, or 92858 pixels of four bytes each.
    const qint64 pixels_from_end = qint64{screen.height() - point.y()} * screen.width() - point.x();
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - pixels_from_end * qint64{sizeof pixel}))
        throw std::runtime_error("Could not read the screen");
    file.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
    return pixel;
}

bool XSession::Is_Idle(std::uint32_t window) const
{
    // Each ping is sent only after the one before was answered, as the count relies on that order.
    for (int ping = 0; ping < pings_in_a_row; ++ping)
        if (!Answers_Ping(window))
            return false;
    return true;
}

bool XSession::Answers_Ping(std::uint32_t window) const
{
    // The program sends the ping back as it stands, so its number tells this answer from a late one.
    const std::uint32_t number = ++pings_sent;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    // Tells the server to treat the data as 32-bit values.
    ping.format = 32;
    ping.window = window;
    ping.type = protocols_atom;
    ping.data.data32[0] = ping_atom;
    ping.data.data32[1] = number;
    ping.data.data32[2] = window;
    // With an empty event mask the event goes to the client that created the window.
    xcb_send_event(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ping));
    // Without the flush the ping could stay in xcb's buffer while we wait for its answer.
    xcb_flush(connection.get());

    const QDeadlineTimer deadline(answer_ms);
    pollfd socket{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
    while (!deadline.hasExpired()) {
        // Empties xcb's own queue before sleeping: events already read from the socket would not
        // wake poll.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned{event, free};
            // The top bit tells a sent event from the server's own.
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && answer->type == protocols_atom &&
                answer->data.data32[0] == ping_atom && answer->data.data32[1] == number)
                return true;
        }
        // On a broken connection no more events come, so without this check the loop would run on
        // until the deadline.
        if (xcb_connection_has_error(connection.get()))
            throw std::runtime_error("Lost the X server");
        poll(&socket, 1, static_cast<int>(deadline.remainingTime()));
    }
    // No answer in time is not an error: Wait_For tries again until its own patience ends.
    return false;
}

QString XSession::Xdotool(const QStringList& arguments) const
{
    QProcess tool;
    Start(tool, "xdotool", arguments);
    tool.waitForFinished();
    // Trimming takes off the line end that xdotool prints, which would spoil the comparison of
    // titles.
    return tool.readAllStandardOutput().trimmed();
}

} // namespace corvanel
