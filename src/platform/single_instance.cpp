/*
 * Holds an exclusive flock on the opened folder until destruction; only a lock held elsewhere
 * counts as another instance, not a failed open.
 */
#include "platform/single_instance.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvanel {

SingleInstance::SingleInstance(const QString& folder)
    : descriptor(::open(QFile::encodeName(folder), O_RDONLY | O_CLOEXEC)),
      another_running(::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
{
}

SingleInstance::~SingleInstance()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace corvanel
