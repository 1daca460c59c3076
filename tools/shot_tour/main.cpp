// The screenshot tour in the game's window: the game starts exactly as its own main() starts it
// (app/game_start.h), as a reproducible run, and the tour pictures every screen, then quits.
//
//   vm_shot_tour --screenshot-dir DIR
//
// A tour always plays the same game on every machine: a fixed seed for the reels and the bonus
// screens' own draws, frames 1/60 s apart however long they take (a reel caught mid-spin stands
// where it would on a fast machine or under emulation), the device clock standing at the start,
// and the saved state kept in memory. VM_SHOT_TOUR_SPINS=1 adds the spins and the bonus games,
// VM_SHOT_TOUR_RESIZE the window's other shapes (tools/shot_tour/shot_tour.h); VM_WINDOW_SIZE and
// the game's other variables work as in the game. Exits with 1 when the tour ended before its
// last picture.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_start.h"
#include "tools/shot_tour/shot_tour.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool help = args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
    if (help || args.size() != 2 || args[0] != "--screenshot-dir" || args[1].empty()) {
        std::fputs("usage: vm_shot_tour --screenshot-dir DIR\n", help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const std::string folder(args[1]);

    app::RunOptions options;
    options.programName = argv[0];
    options.reproducible = app::ReproducibleRun{};
    std::shared_ptr<const tour::Outcome> outcome;
    options.beforeFirstFrame = [&](platform::App& app) { outcome = tour::startShotTour(app, folder); };
    const int status = app::runGame(options);
    if (status != 0) return status;
    if (!outcome || !outcome->finished) {
        std::fprintf(stderr, "The screenshot tour ended before its last picture%s%s.\n",
                     outcome && !outcome->stoppedBy.empty() ? ": " : "", outcome ? outcome->stoppedBy.c_str() : "");
        return 1;
    }
    return 0;
}
