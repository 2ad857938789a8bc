/*
 * Runs work in a forked child that must die by a signal, and puts a test's own functions into
 * SQLite's file layer to choose the moment.
 */
#include "support/killed_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <exception>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace corvanel {

void In_A_Killed_Process(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Nothing may go on with the test's work in the child.
        try {
            work();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
        }
        std::_Exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that returns from `work` exits with 1, which is no signal, and so fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
}

void Die()
{
    ::raise(SIGKILL);
    std::_Exit(1);
}

sqlite3_vfs* Watch_Engine_Files(Engine_Open open, Engine_Delete remove)
{
    // Looked up once, before `watched` becomes the default, so a later call still returns the
    // engine's own layer.
    static sqlite3_vfs* const engine = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs watched{};
    watched = *engine;
    watched.zName = "watched";
    watched.pNext = nullptr;
    watched.xOpen = open;
    watched.xDelete = remove;
    sqlite3_vfs_register(&watched, 1);
    return engine;
}

} // namespace corvanel
