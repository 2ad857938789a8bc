/*
 * Counts the pages of a file that the kernel still has to write out, through a descriptor opened
 * in the constructor and closed in the destructor. Leave_Unwritten dirties a file's pages with its
 * own bytes, then makes such an object to count them.
 */
#include "support/page_cache.h"

#include "platform/files.h"

#include <QFile>

#include <cstdint>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvanel {
namespace {

// cachestat(2), which the C library of Debian 12 does not yet declare.
constexpr long cachestat_call = 451;

struct CachestatRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0; // to the end
};

struct Cachestat {
    std::uint64_t cached, dirty, writeback, evicted, recently_evicted;
};

} // namespace

PageCache::PageCache(const QString& path)
    : file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
{
}

PageCache::~PageCache()
{
    if (file >= 0)
        ::close(file);
}

std::optional<qint64> PageCache::Unwritten_Pages() const
{
    CachestatRange range;
    Cachestat pages{};
    // A failed open and a refused call both give an empty result, which Leave_Unwritten counts as
    // zero pages.
    if (file < 0 || ::syscall(cachestat_call, file, &range, &pages, 0) != 0)
        return {};
    return static_cast<qint64>(pages.dirty + pages.writeback);
}

bool Leave_Unwritten(const QString& path)
{
    const QByteArray content = Read_File(path);
    {
        // The block's end closes the file, so Qt's buffer has reached the system before the pages
        // are counted.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || file.write(content) != content.size())
            return false;
    }
    return PageCache(path).Unwritten_Pages().value_or(0) > 0;
}

} // namespace corvanel
