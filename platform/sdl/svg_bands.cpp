#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/sdl/asset_files.h"

namespace platform::sdl {
namespace {

// A box so tall (or wide) that the other side always decides the scale: the rasteriser fits the
// picture inside the box, so a band asked for at the whole picture's width (or height) and this
// gets exactly the scale the whole picture gets.
constexpr int kUnbounded = 1 << 20;

struct Root {
    std::size_t open = 0, close = 0;  // the root tag's text is [open, close)
    int width = 0, height = 0;
};

std::string_view textOf(const std::vector<unsigned char>& svg) {
    return {reinterpret_cast<const char*>(svg.data()), svg.size()};
}

// The root tag, when it declares a whole-number size and a view box "0 0 width height".
std::optional<Root> bandableRoot(const std::vector<unsigned char>& svg) {
    const std::string_view text = textOf(svg);
    Root r;
    r.open = text.find("<svg");
    if (r.open == std::string_view::npos) return std::nullopt;
    r.close = text.find('>', r.open);
    if (r.close == std::string_view::npos) return std::nullopt;
    const auto size = svgDeclaredSize(svg);
    if (!size) return std::nullopt;
    r.width = size->w;
    r.height = size->h;
    const std::string_view tag = text.substr(r.open, r.close - r.open);
    const auto box = tagAttribute(tag, "viewBox");
    if (!box) return std::nullopt;
    char expected[64];
    std::snprintf(expected, sizeof expected, "0 0 %d %d", r.width, r.height);
    if (*box != expected) return std::nullopt;
    return r;
}

// No part of the drawing is measured against the viewport.
bool drawingIgnoresViewport(std::string_view text, const Root& root) {
    if (text.find("userSpaceOnUse") != std::string_view::npos) return false;
    if (text.find("<svg", root.close) != std::string_view::npos) return false;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        const std::size_t tagStart = text.rfind('<', at);
        if (tagStart == std::string_view::npos || text.find('>', tagStart) < at) return false;  // in text
        const std::string_view name = text.substr(tagStart + 1, 14);
        if (name.rfind("linearGradient", 0) != 0 && name.rfind("radialGradient", 0) != 0) return false;
    }
    return true;
}

std::string number(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.9g", v);
    return out;
}

// The picture with its root's size and view box replaced by those of one band, in user units;
// the root's other attributes stay as they are.
std::string bandSvg(std::string_view text, const Root& root, double x, double y, double w, double h) {
    const std::string_view tag = text.substr(root.open, root.close - root.open);
    struct Swap {
        std::size_t at, length;
        std::string value;
    };
    std::vector<Swap> swaps;
    const auto swap = [&](std::string_view name, std::string value) {
        const std::string_view old = *tagAttribute(tag, name);  // there: the root was checked
        swaps.push_back({root.open + std::size_t(old.data() - tag.data()), old.size(), std::move(value)});
    };
    swap("width", number(w));
    swap("height", number(h));
    swap("viewBox", number(x) + " " + number(y) + " " + number(w) + " " + number(h));
    std::sort(swaps.begin(), swaps.end(), [](const Swap& a, const Swap& b) { return a.at > b.at; });
    std::string out(text);
    for (const Swap& s : swaps) out.replace(s.at, s.length, s.value);
    return out;
}

SurfacePtr rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return s;
}

}  // namespace

bool svgCanBeBanded(const std::vector<unsigned char>& svg) {
    const std::string_view text = textOf(svg);
    const auto root = bandableRoot(svg);
    return root && drawingIgnoresViewport(text, *root);
}

int svgBandsFor(int w, int h) {
#ifdef __EMSCRIPTEN__
    // A page's worker threads must be made ahead; a band would wait for one forever.
    (void)w;
    (void)h;
    return 1;
#else
    constexpr long kPixelsPerBand = 64L * 1024L;
    const long pixels = long(std::max(w, 0)) * long(std::max(h, 0));
    const long worth = pixels / kPixelsPerBand;
    const long threads = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp(std::min(worth, threads), 1L, 8L));
#endif
}

SurfacePtr rasteriseSvgInBands(const std::vector<unsigned char>& svg, int w, int h, int bands) {
    if (bands < 2 || w <= 0 || h <= 0) return nullptr;
    const std::string_view text = textOf(svg);
    const auto root = bandableRoot(svg);
    if (!root || !drawingIgnoresViewport(text, *root)) return nullptr;

    // The rasteriser's own arithmetic: the picture fits inside the box at one scale.
    const float scaleX = float(w) / float(root->width);
    const float scaleY = float(h) / float(root->height);
    const float scale = std::min(scaleX, scaleY);
    const int outW = int(std::ceil(float(root->width) * scale));
    const int outH = int(std::ceil(float(root->height) * scale));
    // Cut across the side that does not decide the scale, so each band is asked for at the side
    // that does and gets the same scale exactly.
    const bool rows = scaleX <= scaleY;
    const int length = rows ? outH : outW;
    bands = std::min(bands, length / 16);
    if (bands < 2) return nullptr;

    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;

    std::vector<int> starts(static_cast<std::size_t>(bands) + 1);
    for (int i = 0; i <= bands; ++i) starts[std::size_t(i)] = int(long(length) * i / bands);
    // Each band is drawn a pixel wider on both sides than it is kept: the rasteriser gives a
    // transparent pixel the colour of its neighbours (so edges do not darken when scaled), and
    // the pixels beside a band's edge are those neighbours.
    std::vector<int> drawnFrom(static_cast<std::size_t>(bands));
    std::vector<std::string> texts(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        const int first = std::max(0, starts[std::size_t(i)] - 1);
        const int end = std::min(length, starts[std::size_t(i) + 1] + 1);
        drawnFrom[std::size_t(i)] = first;
        const double from = first / double(scale);
        const double span = (end - first) / double(scale);
        texts[std::size_t(i)] = rows ? bandSvg(text, *root, 0.0, from, root->width, span)
                                     : bandSvg(text, *root, from, 0.0, span, root->height);
    }
    // Each band's thread lays its own pixels into the whole raster, in the form rasters are kept
    // in, so nothing is left for the thread that waits but to take the picture.
    std::atomic<bool> failed{false};
    auto work = [&](int i) {
        const SurfacePtr piece = rows ? rasterise(texts[std::size_t(i)], w, kUnbounded)
                                      : rasterise(texts[std::size_t(i)], kUnbounded, h);
        const int start = starts[std::size_t(i)];
        const int span = starts[std::size_t(i) + 1] - start;
        const int skip = start - drawnFrom[std::size_t(i)];  // the extra pixel before the band
        // A band may come a pixel longer than asked (the rasteriser rounds its size up).
        if (!piece || piece->format->format != SDL_PIXELFORMAT_RGBA32 || (rows ? piece->w : piece->h) != (rows ? outW : outH) ||
            (rows ? piece->h : piece->w) < skip + span) {
            failed = true;
            return;
        }
        const SDL_Rect from = rows ? SDL_Rect{0, skip, outW, span} : SDL_Rect{skip, 0, span, outH};
        const SDL_Rect to = rows ? SDL_Rect{0, start, outW, span} : SDL_Rect{start, 0, span, outH};
        const auto* src = static_cast<const unsigned char*>(piece->pixels) + std::size_t(from.y) * std::size_t(piece->pitch) +
                          std::size_t(from.x) * 4;
        auto* dst = static_cast<unsigned char*>(out->pixels) + std::size_t(to.y) * std::size_t(out->pitch) + std::size_t(to.x) * 4;
        if (SDL_ConvertPixels(from.w, from.h, SDL_PIXELFORMAT_RGBA32, src, piece->pitch, SDL_PIXELFORMAT_ARGB8888, dst,
                              out->pitch) != 0)
            failed = true;
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(bands) - 1);
    bool started = true;
    try {
        for (int i = 1; i < bands; ++i) workers.emplace_back(work, i);
    } catch (const std::system_error&) {
        started = false;  // no thread to be had: the caller rasterises in one piece
    }
    if (started) work(0);  // this thread does a band too
    for (auto& t : workers) t.join();
    if (!started || failed) return nullptr;
    return out;
}

}  // namespace platform::sdl
