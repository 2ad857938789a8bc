#pragma once

#include <QColor>
#include <QPoint>
#include <QProcess>

#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace corvanel {

// Throws when `condition` does not come true in good time.
void Wait_Until(const QString& what, const std::function<bool()>& condition);

// An X server of its own with a window manager, worked from outside as a keyboard would.
class XSession {
public:
    // The programs keep their settings in `home`.
    explicit XSession(const QString& home);
    ~XSession();

    void Start(QProcess& process, const QString& program, const QStringList& arguments = {}) const;

    // Blank-separated names: "F10 Right Return alt+n".
    void Press(const QString& keys) const;
    // "\n" is Enter and "\t" is Tab.
    void Write(const QString& text) const;

    // The title of the window that has the keyboard.
    QString Focused_Title() const;
    // Returns once the window has the keyboard and its program has dealt with all that came before.
    void Wait_For(const QString& title) const;
    QColor Colour_At(QPoint point) const;

private:
    QString Xdotool(const QStringList& arguments) const;
    bool Is_Idle(std::uint32_t window) const;
    bool Answers_Ping(std::uint32_t window) const;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString screen_file;
    QProcess server;
    QProcess window_manager;
    // The tests' own client, which hears the programs answer pings.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection{nullptr, nullptr};
    std::uint32_t protocols_atom = 0;
    std::uint32_t ping_atom = 0;
    mutable std::uint32_t pings_sent = 0;
};

} // namespace corvanel
