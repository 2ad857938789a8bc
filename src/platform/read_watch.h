#pragma once

#include <QtGlobal>

#include <atomic>

struct sqlite3;

namespace corvanel {

// What a connection has read of its database file, counted while another thread may look, and whether its
// further reads fail.
struct ReadWatch {
    std::atomic<qint64> bytes = 0;
    std::atomic<bool> stopped = false;
};

// The name of the program's own file system for the engine, registered at the first call. It is the default
// one, except that the main file of a connection opened through it can be watched with `Watch_Reads`.
const char* Read_Watching_Vfs();

// Has the main file of `handle`, opened through `Read_Watching_Vfs()`, count each read into `watch` and fail
// it once `watch` is stopped. `watch` must outlive the handle.
void Watch_Reads(sqlite3* handle, ReadWatch& watch);

} // namespace corvanel
