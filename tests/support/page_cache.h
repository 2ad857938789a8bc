#pragma once

#include <QString>

#include <optional>

namespace corvanel {

// What the system holds of a file in its memory. Holds the file open from its making to its end: closing a
// descriptor of the file would drop every lock that this process holds on it, the engine's among them.
class PageCache {
public:
    explicit PageCache(const QString& path);
    ~PageCache();
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    // The pages that it has not yet written out to the disk; nothing where the system cannot tell, as before
    // Linux 6.5.
    std::optional<qint64> Unwritten_Pages() const;

private:
    int file;
};

// Writes the file's own bytes over it again and leaves them in the system's memory, as a copy made by hand
// leaves a file. False where the system writes them out at once or cannot tell. Not while the file is locked.
bool Leave_Unwritten(const QString& path);

} // namespace corvanel
