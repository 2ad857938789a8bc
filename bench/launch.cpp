#include "bench/launch.h"

#include "bench/figures.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QThread>

#include <memory>

#include <X11/keysym.h>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace corvanel {
namespace {

constexpr int runs = 5;
constexpr int poll_us = 500;
// Longer than any pause between two repaints of one window, shorter than the blink of a caret.
constexpr qint64 quiet_ns = 250'000'000;
constexpr qint64 patience_ns = 20'000'000'000;

// The middle of the screen, where the splash and the login window both show.
class Screen {
public:
    Screen() : connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        if (xcb_connection_has_error(connection.get()))
            throw std::runtime_error("Could not reach the X server.");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
        root = screen->root;
        area = QRect(0, 0, 400, 240);
        area.moveCenter({screen->width_in_pixels / 2, screen->height_in_pixels / 2});
    }

    QByteArray Pixels() const
    {
        const auto cookie =
            xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(area.x()),
                          static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                          static_cast<uint16_t>(area.height()), ~0U);
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(connection.get(), cookie, nullptr), free);
        if (!image)
            throw std::runtime_error("Could not read the screen.");
        return {reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                xcb_get_image_data_length(image.get())};
    }

    // The time since `timer` started at which the screen last changed from `before`, once it has been
    // still for a while.
    double Last_Change(const QElapsedTimer& timer, QByteArray before) const
    {
        qint64 changed = -1;
        while (changed < 0 || timer.nsecsElapsed() - changed < quiet_ns) {
            if (timer.nsecsElapsed() > patience_ns)
                throw std::runtime_error("The screen did not change.");
            QThread::usleep(poll_us);
            const qint64 now = timer.nsecsElapsed();
            if (QByteArray pixels = Pixels(); pixels != before) {
                before = std::move(pixels);
                changed = now;
            }
        }
        return static_cast<double>(changed) / 1e6;
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection;
    xcb_window_t root = 0;
    QRect area;
};

QString Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        throw std::runtime_error(("Could not run xdotool " + arguments.join(' ')).toStdString());
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void Press_Enter()
{
    Xdotool({"key", "Return"});
}

// Empty while no window has the keyboard.
QString Focused_Title()
{
    QProcess tool;
    tool.start("xdotool", {"getwindowfocus", "getwindowname"});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// What the X server draws on the screen for any program, as its damage reports it, and a keyboard whose keys
// reach the server at a known moment.
class ScreenChanges {
public:
    ScreenChanges() : connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        xcb_connection_t* server = connection.get();
        if (xcb_connection_has_error(server))
            throw std::runtime_error("Could not reach the X server.");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(server, &xcb_damage_id);
        const xcb_query_extension_reply_t* keys = xcb_get_extension_data(server, &xcb_test_id);
        if (!damage || !damage->present || !keys || !keys->present)
            throw std::runtime_error("The X server reports no damage or takes no keys.");
        damage_notify = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(server, xcb_damage_query_version(server, 1, 1), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server)).data->root;
        xcb_damage_create(server, xcb_generate_id(server), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(server);
    }

    // Presses the keys together and lets them go; the time runs from here.
    void Press(std::initializer_list<xcb_keysym_t> keys)
    {
        Take_Changes(0);
        changed_ns = -1;
        since_press.start();
        for (const xcb_keysym_t key : keys)
            Fake(XCB_KEY_PRESS, key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            Fake(XCB_KEY_RELEASE, *key);
        // Answered once the server has taken the keys.
        free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    }

    // The milliseconds from the last press until the screen last changed, once it has been still for a while.
    double Last_Change()
    {
        while (changed_ns < 0 || since_press.nsecsElapsed() - changed_ns < quiet_ns) {
            if (since_press.nsecsElapsed() > patience_ns)
                throw std::runtime_error("The screen did not change.");
            Take_Changes(static_cast<int>(quiet_ns / 1'000'000));
        }
        return static_cast<double>(changed_ns) / 1e6;
    }

    // Once the screen has been still for a while.
    void Wait_Until_Still()
    {
        QElapsedTimer still;
        still.start();
        while (still.nsecsElapsed() < quiet_ns) {
            if (Take_Changes(static_cast<int>(quiet_ns / 1'000'000)))
                still.start();
        }
    }

private:
    void Fake(std::uint8_t type, xcb_keysym_t key)
    {
        xcb_test_fake_input(connection.get(), type, Keycode_Of(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_keycode_t Keycode_Of(xcb_keysym_t key) const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection.get());
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> mapping(
            xcb_get_keyboard_mapping_reply(
                connection.get(), xcb_get_keyboard_mapping(connection.get(), setup->min_keycode, count),
                nullptr),
            free);
        const xcb_keysym_t* keys = mapping ? xcb_get_keyboard_mapping_keysyms(mapping.get()) : nullptr;
        for (int code = 0; keys && code < count * mapping->keysyms_per_keycode; ++code)
            if (keys[code] == key)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code / mapping->keysyms_per_keycode);
        throw std::runtime_error("The keyboard has no such key.");
    }

    // Waits up to `wait_ms` for changes; true when there were some.
    bool Take_Changes(int wait_ms)
    {
        pollfd server{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
        ::poll(&server, 1, wait_ms);
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
            changed |= (event->response_type & 0x7f) == damage_notify;
            free(event);
        }
        if (xcb_connection_has_error(connection.get()))
            throw std::runtime_error("Lost the X server.");
        if (changed && since_press.isValid())
            changed_ns = since_press.nsecsElapsed();
        return changed;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection;
    std::uint8_t damage_notify = 0;
    QElapsedTimer since_press;
    qint64 changed_ns = -1;
};

// The processor time that the process and its threads have taken so far, in clock ticks.
qint64 Processor_Time(qint64 process)
{
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("The program has ended.");
    // After the name in brackets: the state, then the user and system times as the 12th and 13th fields.
    const QList<QByteArray> fields = status.readAll().split(')').last().trimmed().split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Once the program has done what it does by itself, such as its check of the year.
void Wait_Until_Idle(qint64 process)
{
    constexpr int idle_ms = 500;
    QElapsedTimer patience;
    patience.start();
    for (qint64 before = -1, now = Processor_Time(process); now != before; now = Processor_Time(process)) {
        if (patience.nsecsElapsed() > patience_ns * 3)
            throw std::runtime_error("The program did not come to rest.");
        before = now;
        QThread::msleep(idle_ms);
    }
}

void Wait_For_Title(const QString& title)
{
    QElapsedTimer patience;
    patience.start();
    while (Focused_Title() != title) {
        if (patience.nsecsElapsed() > patience_ns)
            throw std::runtime_error(("Waited in vain for the window " + title).toStdString());
        QThread::msleep(50);
    }
}

} // namespace

void Time_Start(const QString& application_folder)
{
    const Screen screen;
    // With `evicted`, the year's files leave the page cache while the splash shows, as after a restart of
    // the computer: the login must not wait for the check of the year, which reads all of it.
    const auto launch = [&](bool evicted) {
        QProcess program;
        QElapsedTimer timer;
        const QByteArray empty = screen.Pixels();
        timer.start();
        program.start(application_folder + "/Corvanel", {});
        const double start = screen.Last_Change(timer, empty);

        if (evicted)
            for (const QFileInfo& year :
                 QDir(application_folder + "/Data").entryInfoList({"Corvanel*.MDB"}, QDir::Files))
                Evict_From_Page_Cache(year.filePath());
        const QByteArray splash = screen.Pixels();
        timer.start();
        Press_Enter();
        const double login = screen.Last_Change(timer, splash);
        if (Focused_Title() != "Login")
            throw std::runtime_error("Enter on the splash did not lead to the login window.");

        program.terminate();
        program.waitForFinished();
        QThread::msleep(500); // for the screen to be cleared
        return std::pair{start, login};
    };

    std::vector<double> starts;
    std::vector<double> logins;
    std::vector<double> cold_logins;
    for (int run = 0; run < runs; ++run) {
        const auto [start, login] = launch(false);
        starts.push_back(start);
        logins.push_back(login);
    }
    cold_logins.reserve(runs);
    for (int run = 0; run < runs; ++run)
        cold_logins.push_back(launch(true).second);
    Print_First_And_Median("start", starts);
    Print_First_And_Median("login", logins);
    Print_First_And_Median("login_cold", cold_logins);
}

void Time_Saves(const QString& application_folder, const QString& admin_password)
{
    // Read again once the runs are over.
    Database::Close_All();
    ScreenChanges screen;
    std::vector<double> firsts;
    std::vector<double> seconds;
    int milk = 8100;
    for (int run = 0; run < runs; ++run) {
        QProcess program;
        program.start(application_folder + "/Corvanel", {});
        Wait_For_Title(Application_Title);
        Press_Enter(); // else the splash shows for some seconds more
        Wait_For_Title("Login");
        Xdotool({"type", "--delay", "20", Admin_User_Name + '\t' + admin_password + '\r'});
        const QString main_window = Application_Title + " : " + Current_Opening_Year;
        Wait_For_Title(main_window);
        Xdotool({"key", "F10", "Return"});
        Wait_Until_Idle(program.processId());

        for (std::vector<double>* times : {&firsts, &seconds}) {
            // The first trip's milk, seven cells on from the first of its row that takes the keys.
            Xdotool({"key", "--delay", "30", "alt+e", "F8", "Home", "Right", "Right", "Right", "Right",
                     "Right", "Right", "Right"});
            Xdotool({"type", "--delay", "30", QString::number(++milk)});
            screen.Wait_Until_Still();
            screen.Press({XK_Alt_L, XK_s});
            const double asked = screen.Last_Change();
            if (Focused_Title() != Application_Title)
                throw std::runtime_error("Save did not ask.");
            screen.Press({XK_Return});
            times->push_back(asked + screen.Last_Change());
            if (Focused_Title() != main_window)
                throw std::runtime_error("The answer did not lead back to the bill.");
        }
        program.terminate();
        program.waitForFinished();
    }

    const Value stored = Open_Database().Select_Value(
        "SELECT TotalMilk FROM BillDetails WHERE BillCode = (SELECT max(Code) FROM Bill) AND Code = 1");
    if (stored.Whole() != milk)
        throw std::runtime_error("The saves did not store the milk typed.");
    Print("bill_save_seen_first", Median(firsts), "ms");
    Print("bill_save_seen", Median(seconds), "ms");
}

} // namespace corvanel
