#include "support/killed_process.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(WIFSIGNALED(status));
}

void Die()
{
    ::raise(SIGKILL);
    std::_Exit(1);
}

} // namespace corvanel
