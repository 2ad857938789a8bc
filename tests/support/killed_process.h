#pragma once

#include <functional>

namespace corvanel {

// Runs `work` in a process of its own, which `work` or the system kills; fails the test when it ends alive.
void In_A_Killed_Process(const std::function<void()>& work);
// Kills the process at once, as a power switch or the task manager would.
[[noreturn]] void Die();

} // namespace corvanel
