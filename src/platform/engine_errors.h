#pragma once

#include "platform/error.h"

struct sqlite3;

namespace corvanel {

// The program's error for the engine's `code` on `handle`, a connection to the file at `path`: in words, with
// the cure where there is one.
Error Engine_Failure(int code, const QString& path, sqlite3* handle);

} // namespace corvanel
