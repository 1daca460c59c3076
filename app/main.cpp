// The game in a window (the run itself is app/game_start.h).
//
//   vorla_mokel                                  play
//   vorla_mokel --exit-after-first-menu-frame    quit once the main menu has been drawn
// With VM_STARTUP_REPORT=1 (or the last option) the time from process start to the first drawn
// frame of the main menu is printed on stdout, and the moments of that frame and of the quit on
// the monotonic clock (for bench/app/start_bench.cpp). The screenshot tour is a program of its own:
// tools/shot_tour.
#include <cstdio>
#include <cstring>

#include "app/game_start.h"

namespace {

void usage() { std::puts("usage: vorla_mokel [--exit-after-first-menu-frame]"); }

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    options.programName = argv[0];
    options.endProcessAtQuit = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-after-first-menu-frame") == 0) {
            options.exitAfterFirstMenuFrame = true;
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0) {
            std::fprintf(stderr, "The screenshot tour is a program of its own: vm_shot_tour --screenshot-dir DIR "
                                 "(built in tools/shot_tour/).\n");
            return 2;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            usage();
            return 2;
        }
    }
    return app::runGame(options);
}
