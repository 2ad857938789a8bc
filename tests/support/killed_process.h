#pragma once

#include <functional>

struct sqlite3_file;
struct sqlite3_vfs;

namespace corvanel {

// Runs `work` in a process of its own, which `work` or the system kills; fails the test when it ends alive.
void In_A_Killed_Process(const std::function<void()>& work);
// Kills the process at once, as a power switch or the task manager would.
[[noreturn]] void Die();

// From now on the engine opens and deletes its files, a database's and its journals, through `open` and
// `remove`, which hand each call on to the engine's own file layer, returned here: so a test kills the
// process at a chosen moment of the engine's work. Only in a process that is to be killed.
using Engine_Open = int (*)(sqlite3_vfs*, const char* name, sqlite3_file*, int flags, int* out_flags);
using Engine_Delete = int (*)(sqlite3_vfs*, const char* name, int sync);
sqlite3_vfs* Watch_Engine_Files(Engine_Open open, Engine_Delete remove);

} // namespace corvanel
