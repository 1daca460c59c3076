// The game's start and exit as whole processes: each run starts the game with
// --exit-after-first-menu-frame and measures the time from the start of the process to its first
// drawn frame of the main menu, from the quit (a moment the game reports on the monotonic clock)
// to the end of the process, and the whole run; a cold run starts on an empty cache folder (every
// picture rasterised, every cue rendered), a warm one on the folder the runs before filled.
// Given a second game, the two run in turn (A B A B ...), each on folders of its own, and the
// ratio of each pair is printed too, so that a comparison holds while the machine's speed drifts.
//
//   build/bench/app/vm_start_bench [--runs N] [--size WxH] [--cold] [--vs OTHER_GAME] [GAME]
//
// GAME is build/app/vorla_mokel beside this program unless given; offscreen and silent unless
// SDL_VIDEODRIVER and SDL_AUDIODRIVER say otherwise. One run of each game first is not counted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

struct Run {
    double firstFrameMs = 0, exitMs = 0, wallMs = 0, peakMiB = 0;
};

struct Game {
    std::string path;
    fs::path data, cache;
    std::vector<Run> runs;
};

// The moment a line "<what> at S s on the monotonic clock" of the game's output names.
std::optional<double> momentOf(const std::string& output, const std::string& what) {
    const std::string key = what + " at ";
    for (std::size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1)) {
        if (at != 0 && output[at - 1] != '\n') continue;
        char* end = nullptr;
        const double s = std::strtod(output.c_str() + at + key.size(), &end);
        if (end && std::strncmp(end, " s on the monotonic clock", 25) == 0) return s;
    }
    return std::nullopt;
}

std::optional<Run> runOnce(const Game& game, const std::string& size, bool cold) {
    std::error_code ec;
    if (cold) fs::remove_all(game.cache / "VorlaMokel", ec);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const double started = monotonicSeconds();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        setenv("XDG_DATA_HOME", game.data.c_str(), 1);
        setenv("XDG_CACHE_HOME", game.cache.c_str(), 1);
        if (!size.empty()) setenv("VM_WINDOW_SIZE", size.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(game.path.c_str(), game.path.c_str(), "--exit-after-first-menu-frame", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[4096];
    // The first frame counts when its line arrives: the game prints it as the frame ends (a
    // build of any age does), and a waiting read wakes within microseconds.
    std::optional<double> frame;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) output.append(buffer, std::size_t(n));
        else if (errno != EINTR) break;
        if (!frame && output.find("first main menu frame") != std::string::npos) frame = monotonicSeconds();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(pid, &status, 0, &usage);
    const double finished = monotonicSeconds();
    const auto quit = momentOf(output, "quit asked");
    if (ended != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !frame) {
        std::fprintf(stderr, "%s did not run to its first menu frame (status %d)\n", game.path.c_str(), status);
        return std::nullopt;
    }
    // A build from before the quit was reported has no exit figure.
    return Run{(*frame - started) * 1000.0, quit ? (finished - *quit) * 1000.0 : -1.0, (finished - started) * 1000.0,
               double(usage.ru_maxrss) / 1024.0};
}

struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0, v.back()};
}

void printRow(const char* what, const std::vector<double>& v, const char* unit) {
    if (v.empty() || std::any_of(v.begin(), v.end(), [](double x) { return x < 0.0; })) return;  // not measured
    const Spread s = spread(v);
    std::printf("  %-28s median %8.2f   min %8.2f   max %8.2f %s\n", what, s.median, s.min, s.max, unit);
}

template <class F>
std::vector<double> column(const std::vector<Run>& runs, F f) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(f(r));
    return v;
}

int usage() {
    std::fputs("usage: vm_start_bench [--runs N] [--size WxH] [--cold] [--vs OTHER_GAME] [GAME]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    bool cold = false;
    std::string size;
    std::vector<std::string> paths;
    std::string other;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 200) return usage();
            runs = int(n);
        } else if (a == "--size" && i + 1 < argc) {
            size = argv[++i];
        } else if (a == "--cold") {
            cold = true;
        } else if (a == "--vs" && i + 1 < argc) {
            other = argv[++i];
        } else if (!a.empty() && a[0] != '-' && paths.empty()) {
            paths.push_back(a);
        } else {
            return usage();
        }
    }
    if (paths.empty()) {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        paths.push_back((self.parent_path() / "../../app/vorla_mokel").lexically_normal().string());
    }
    if (!other.empty()) paths.push_back(other);

    char folder[] = "/tmp/vm_start_bench.XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("vm_start_bench: temporary folder");
        return 1;
    }
    std::vector<Game> games;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const fs::path own = fs::path(folder) / (i == 0 ? "A" : "B");
        games.push_back({paths[i], own / "data", own / "cache", {}});
        fs::create_directories(games.back().data);
        fs::create_directories(games.back().cache);
    }
    int status = 0;
    for (int i = 0; i <= runs && status == 0; ++i) {
        for (Game& g : games) {
            const std::optional<Run> r = runOnce(g, size, cold);
            if (!r) {
                status = 1;
                break;
            }
            if (i > 0) g.runs.push_back(*r);  // the first run of each is not counted
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (status != 0) return status;

    std::printf("%s start%s, %d runs each%s\n", cold ? "cold" : "warm", size.empty() ? "" : (" at " + size).c_str(), runs,
                games.size() > 1 ? ", in turn" : "");
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Game& g = games[i];
        std::printf("%s = %s\n", games.size() > 1 ? (i == 0 ? "A" : "B") : "game", g.path.c_str());
        printRow("first menu frame", column(g.runs, [](const Run& r) { return r.firstFrameMs; }), "ms after the fork");
        printRow("quit to the process's end", column(g.runs, [](const Run& r) { return r.exitMs; }), "ms");
        printRow("whole run", column(g.runs, [](const Run& r) { return r.wallMs; }), "ms");
        printRow("peak memory", column(g.runs, [](const Run& r) { return r.peakMiB; }), "MiB");
    }
    if (games.size() > 1) {
        std::vector<double> frame, exit;
        for (std::size_t i = 0; i < games[0].runs.size(); ++i) {
            frame.push_back(games[0].runs[i].firstFrameMs / games[1].runs[i].firstFrameMs);
            const double a = games[0].runs[i].exitMs, b = games[1].runs[i].exitMs;
            exit.push_back(a < 0.0 || b <= 0.0 ? -1.0 : a / b);
        }
        std::printf("A / B, pair by pair\n");
        printRow("first menu frame", frame, "");
        printRow("quit to the process's end", exit, "");
    }
    return 0;
}
