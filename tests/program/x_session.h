#pragma once

#include <QColor>
#include <QPoint>
#include <QProcess>

#include <functional>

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
    void Wait_For(const QString& title) const;
    QColor Colour_At(QPoint point) const;

private:
    QString Xdotool(const QStringList& arguments) const;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString screen_file;
    QProcess server;
    QProcess window_manager;
};

} // namespace corvanel
