#include "bench/launch.h"

#include "bench/figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QThread>

#include <memory>

#include <xcb/xcb.h>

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

void Press_Enter()
{
    QProcess tool;
    tool.start("xdotool", {"key", "Return"});
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        throw std::runtime_error("Could not press a key.");
}

QString Focused_Title()
{
    QProcess tool;
    tool.start("xdotool", {"getwindowfocus", "getwindowname"});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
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

} // namespace corvanel
