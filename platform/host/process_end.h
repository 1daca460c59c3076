// Ending the game's process at once. As a process ends, the kernel frees its memory, and whoever
// waits for the end (the launcher, the system) waits for that as well: here some 0.2 ms a
// megabyte, 10 to 30 ms for what the game holds once it has drawn its pictures. endProcessNow
// leaves that work to a helper process that shares the address space and ends when the process
// has: the process ends at once, and the helper frees the memory just after. The helper keeps none of the process's files (the player's instance lock is free as soon
// as the process has ended) and takes no signal but the one that ends it. Where no helper can be
// made (a sandbox refuses it, an emulator of another processor does not share memory that way)
// the process ends as before, freeing its memory itself.
#pragma once

#include <sys/types.h>

namespace platform::host {

// Starts the helper and waits until it has let go of the files; answers its process id, or 0
// when there is none (the caller then frees its own memory as it ends). The helper ends when the
// calling process has ended, or after a second should the process live on. Public for tests: the game
// calls endProcessNow.
pid_t handMemoryToHelper();

// Ends the process with `status`, its memory freed by the helper after the end where one can be
// had. Nothing is flushed or closed first: the caller has saved what must reach the disk.
[[noreturn]] void endProcessNow(int status);

}  // namespace platform::host
