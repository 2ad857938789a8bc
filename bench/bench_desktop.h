#pragma once

#include "platform/ui/system_desktop.h"

#include <QElapsedTimer>

#include <vector>

namespace corvanel {

// Shows the real message boxes and answers each with Enter once it is painted; chooses the file named
// beforehand, and launches nothing.
class BenchDesktop : public SystemDesktop {
public:
    BenchDesktop() { clock.start(); }

    bool Show(const Message& message) override;
    std::optional<QString> Choose(const FileRequest&) override { return path; }
    bool Launch(const QString&) override { return true; }

    // The milliseconds since the desktop was made.
    double Now_Ms() const;

    QString path;
    std::vector<Message> messages;
    double box_painted_ms = 0; // when the last box was painted
    // How long the boxes so far stood painted before their answer, and waited for the focus after it: the
    // user's time, not the program's.
    double answer_wait_ms = 0;

private:
    QElapsedTimer clock;
};

} // namespace corvanel
