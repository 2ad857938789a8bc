/*
 * Opens a connection and runs the given work on a second thread, handing the outcome back through
 * a promise. Run publishes the connection under the lock, so that Stop and Bytes_Read can reach it
 * from the owner's thread.
 */
#include "platform/work_beside.h"

namespace corvanel {

WorkBeside::WorkBeside(const QString& path, const QString& password, Connection::Mode mode, Work work,
                       std::function<void()> ended)
    : ended(std::move(ended)),
      thread([this, path, password, mode, work = std::move(work)] { Run(path, password, mode, work); })
{
}

WorkBeside::~WorkBeside()
{
    Stop();
    // The members that Run uses are destroyed after this, so the thread must be over by then.
    thread.join();
}

bool WorkBeside::Finished(std::chrono::milliseconds patience) const
{
    return result.wait_for(patience) == std::future_status::ready;
}

void WorkBeside::Result() const
{
    result.get();
}

void WorkBeside::Stop()
{
    const std::lock_guard lock(guard);
    stopped = true;
    if (connection)
        connection->Interrupt();
}

qint64 WorkBeside::Bytes_Read() const
{
    const std::lock_guard lock(guard);
    return connection ? connection->Bytes_Read() : 0;
}

void WorkBeside::Run(const QString& path, const QString& password, Connection::Mode mode, const Work& work)
{
    try {
        auto opened = std::make_unique<Connection>(path, password, mode, Connection::Reads::Watched);
        Connection* working = nullptr;
        {
            const std::lock_guard lock(guard);
            connection = std::move(opened);
            working = connection.get();
            // A Stop during the opening found no connection to interrupt, so its flag is read
            // here, under the same lock.
            if (stopped)
                throw Error(error_number::cancelled, "It was cancelled.");
        }
        work(*working);
        promise.set_value();
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
    // Called after the promise is set, so Finished is already true inside it.
    if (ended)
        ended();
}

} // namespace corvanel
