#pragma once

#include "platform/connection.h"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace corvanel {

// Work on one database file that runs beside the one thread, on a thread of its own, through a connection of
// its own that is opened there too: deriving its key and playing back a journal take their time there as
// well. Its connection is watched: it counts its reads, which fail once it is stopped. However it is left, it
// stops the work and waits for its thread.
class WorkBeside {
public:
    using Work = std::function<void(Connection& connection)>;

    // `ended`, when given, is called on the work's thread once the work has ended, however it ended.
    WorkBeside(const QString& path, const QString& password, Connection::Mode mode, Work work,
               std::function<void()> ended = {});
    ~WorkBeside();
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    // Whether the work has ended, waiting for it up to `patience`.
    bool Finished(std::chrono::milliseconds patience) const;
    // Once finished: throws what the work threw, or what opening its connection threw.
    void Result() const;
    // Ends the work soon: the engine stops its statement, which throws as cancelled. Work that has not yet
    // begun does not begin.
    void Stop();
    // The bytes that its connection has read of the file so far.
    qint64 Bytes_Read() const;

private:
    void Run(const QString& path, const QString& password, Connection::Mode mode, const Work& work);

    std::function<void()> ended;
    std::promise<void> promise;
    std::shared_future<void> result = promise.get_future().share();
    // Guards `connection` and `stopped`, which the work's thread sets while the owner may stop it.
    mutable std::mutex guard;
    std::unique_ptr<Connection> connection;
    bool stopped = false;
    // Last, so that it starts once the rest is made.
    std::thread thread;
};

} // namespace corvanel
