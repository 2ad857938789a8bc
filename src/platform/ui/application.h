#pragma once

#include <QApplication>

namespace corvanel {

// Gives every window the program's look, and is the net under every event: a failure that no procedure
// guards ends in the error report, not in Qt's event loop.
class Application : public QApplication {
public:
    Application(int& argument_count, char** arguments);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace corvanel
