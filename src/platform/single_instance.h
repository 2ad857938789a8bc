#pragma once

#include <QFile>

namespace corvanel {

// A lock on a folder. The system releases it with the process, however that ends.
class SingleInstance {
public:
    explicit SingleInstance(const QString& folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool Is_Another_Running() const { return another_running; }

private:
    int descriptor;
    bool another_running;
};

} // namespace corvanel
