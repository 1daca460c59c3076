// picture_compare: tells how far two sets of pictures are apart, pixel by pixel.
//
//   picture_compare [--tolerance N] EXPECTED ACTUAL
//
// EXPECTED and ACTUAL are two PNG files, or two folders whose PNG files are compared by name.
// For each picture it prints the largest difference of one colour channel (0 to 255) and how
// many pixels differ at all. Exit code 0 when every picture is there, of the same size and
// within N of the other in every channel (default 0), 1 when not, 2 for bad options.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture as 8-bit RGBA, or empty with the reason in error.
Surface load(const fs::path& file, std::string& error) {
    Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) {
        error = IMG_GetError();
        return Surface(nullptr, SDL_FreeSurface);
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

struct Difference {
    int largest = 0;          // of one channel, 0..255
    long differing = 0;       // pixels with any channel apart
    long beyondTolerance = 0; // pixels with a channel further apart than the tolerance
};

Difference compare(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            int pixel = 0;
            for (int c = 0; c < 4; ++c) pixel = std::max(pixel, std::abs(rowA[4 * x + c] - rowB[4 * x + c]));
            d.largest = std::max(d.largest, pixel);
            d.differing += pixel > 0;
            d.beyondTolerance += pixel > tolerance;
        }
    }
    return d;
}

// One pair of pictures: prints its line, answers whether it is within the tolerance.
bool comparePair(const fs::path& expected, const fs::path& actual, int tolerance) {
    const std::string name = expected.filename().string();
    std::string error;
    const Surface a = load(expected, error);
    if (!a) {
        std::printf("%s: cannot read %s (%s)\n", name.c_str(), expected.c_str(), error.c_str());
        return false;
    }
    const Surface b = load(actual, error);
    if (!b) {
        std::printf("%s: cannot read %s (%s)\n", name.c_str(), actual.c_str(), error.c_str());
        return false;
    }
    if (a->w != b->w || a->h != b->h) {
        std::printf("%s: %dx%d against %dx%d\n", name.c_str(), a->w, a->h, b->w, b->h);
        return false;
    }
    const Difference d = compare(*a, *b, tolerance);
    const long total = long(a->w) * a->h;
    std::printf("%s: largest difference %d, %ld of %ld pixels differ", name.c_str(), d.largest, d.differing, total);
    if (d.beyondTolerance > 0) std::printf(", %ld by more than %d", d.beyondTolerance, tolerance);
    std::printf("\n");
    return d.beyondTolerance == 0;
}

std::vector<std::string> pngNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

int usage() {
    std::fputs("usage: picture_compare [--tolerance N] EXPECTED ACTUAL  (two PNG files or two folders)\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 0;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tolerance" && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 0 || v > 255) return usage();
            tolerance = int(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) return usage();
    const fs::path expected = paths[0], actual = paths[1];

    bool ok = true;
    if (fs::is_directory(expected) && fs::is_directory(actual)) {
        const std::vector<std::string> a = pngNames(expected), b = pngNames(actual);
        if (a.empty()) {
            std::printf("no pictures in %s\n", expected.c_str());
            ok = false;
        }
        for (const auto& name : a) {
            if (std::find(b.begin(), b.end(), name) == b.end()) {
                std::printf("%s: missing from %s\n", name.c_str(), actual.c_str());
                ok = false;
            } else {
                ok = comparePair(expected / name, actual / name, tolerance) && ok;
            }
        }
        for (const auto& name : b)
            if (std::find(a.begin(), a.end(), name) == a.end()) {
                std::printf("%s: not in %s\n", name.c_str(), expected.c_str());
                ok = false;
            }
    } else if (fs::is_regular_file(expected) && fs::is_regular_file(actual)) {
        ok = comparePair(expected, actual, tolerance);
    } else {
        std::fprintf(stderr, "picture_compare: %s and %s must be two files or two folders\n", expected.c_str(),
                     actual.c_str());
        return usage();
    }
    return ok ? 0 : 1;
}
