// The game as a process: a run that quits ends its process at once, and only after the quit has
// closed the player's store (a store left open leaves its write-ahead log behind); its first menu
// frame makes no picture of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

TEST(GameProcess, AQuitClosesThePlayersStoreAndEndsTheProcess) {
    TempFolder folder("vm-game");
    ASSERT_FALSE(folder.path().empty());
    const fs::path data = folder.path() / "data", cache = folder.path() / "cache";
    fs::create_directories(data);
    fs::create_directories(cache);
    const std::string command = "XDG_DATA_HOME='" + data.string() + "' XDG_CACHE_HOME='" + cache.string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " VM_GAME
                                " --exit-after-first-menu-frame 2>/dev/null";
    for (int run = 0; run < 2; ++run) {  // a first start, then one on the folders it left
        FILE* game = popen(command.c_str(), "r");
        ASSERT_NE(game, nullptr);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, game)) output += buffer;
        const int status = pclose(game);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        const auto frame = output.find("first main menu frame at "), quit = output.find("quit asked at ");
        ASSERT_NE(frame, std::string::npos) << output;
        ASSERT_NE(quit, std::string::npos) << output;
        EXPECT_LT(frame, quit) << output;
        // The menu's pictures are made while the start screen holds, on a first start as on later ones.
        EXPECT_NE(output.find("pictures made for the first main menu frame: 0\n"), std::string::npos) << output;
        const fs::path store = data / "VorlaMokel" / "preferences.sqlite";
        EXPECT_TRUE(fs::exists(store)) << "run " << run;
        EXPECT_FALSE(fs::exists(store.string() + "-wal")) << "run " << run << ": the store was left open";
    }
}

}  // namespace
