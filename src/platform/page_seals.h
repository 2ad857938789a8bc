#pragma once

#include <QString>

#include <atomic>

// The seals that the engine's cipher puts on every page of a database file it writes.
namespace corvanel {

enum class Seals { Whole, Broken, Stopped };

// Whether every page of the file at `path` still carries the seal made with `password` over its content and
// its number: a changed byte, a torn or misplaced page, or a page from another file breaks it. Reads the
// first `size` bytes once, each only when `written` has passed it, so that a file can be checked behind its
// writer. Answers `Stopped` soon after `stop` is set. A file that cannot be read throws.
Seals Check_Page_Seals(const QString& path, const QString& password, qint64 size,
                       const std::atomic<qint64>& written, const std::atomic<bool>& stop);

} // namespace corvanel
