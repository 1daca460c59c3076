// A run of the game in a window, from the host pieces to the last frame: the game's main() and
// the programs that run the game to look at it (tools/shot_tour) start it here, so both play the
// same game on the same pieces.
//
//     int main(int argc, char** argv) {
//         app::RunOptions options;                       // the clock of the start-up report starts
//         options.programName = argv[0];
//         options.beforeFirstFrame = [](platform::App& app) { ... };
//         return app::runGame(options);
//     }
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class App;
}

namespace app {

// A run that shows the same game on every machine: a fixed seed for the reels and for the bonus
// screens' own draws, frames a fixed step apart however long each takes (a reel caught mid-spin
// stands where it would on any machine, fast or emulated), and a device clock that stands at the
// moment the run started (the store's countdowns read the same however long the run takes). Its
// saved state is kept in memory, so the spins it plays never touch the player's save.
struct ReproducibleRun {
    std::uint64_t seed = 42;
    double frameStep = 1.0 / 60.0;
};

struct RunOptions {
    // When the process entered main(); the start-up report counts from it.
    std::chrono::steady_clock::time_point mainEntered = std::chrono::steady_clock::now();
    const char* programName = "vorla_mokel";
    std::optional<ReproducibleRun> reproducible;
    // Print the time from process start to the first drawn frame of the main menu on stdout.
    bool startupReport = false;
    bool exitAfterFirstMenuFrame = false;
    // The game's own process ends at once when the player quits: the quit has closed the
    // player's store, and taking the run apart (the pictures freed, the window closed, the cue
    // worker joined at the end of the cue it is rendering) is work the system does for an ended
    // process anyway. A program that goes on after the run (the screenshot tour) leaves it off.
    bool endProcessAtQuit = false;
    // Called once the app has its screens and hooks, before the first frame (the start screen
    // then opens on that frame).
    std::function<void(platform::App&)> beforeFirstFrame;
};

// Opens the window and plays until the app quits. Answers the process's exit status (with
// endProcessAtQuit, a run that quits does not return: the process ends with status 0): 0 after a
// run, 1 when the window could not be opened or another game holds the player's data (both
// explained on stderr). In the browser it does not return: the page runs the frames.
int runGame(const RunOptions& options);

}  // namespace app
