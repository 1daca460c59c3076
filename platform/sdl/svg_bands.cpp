#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/base/float_text.h"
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

// A number of an attribute or a path, from `at` on (skipping separators); nothing when none.
std::optional<double> readNumber(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
        ++at;
    double v = 0.0;
    const std::size_t taken = platform::readLeadingNumber(text.substr(at), v);
    if (taken == 0) return std::nullopt;
    at += taken;
    return v;
}

std::optional<double> numberAttribute(std::string_view tag, std::string_view name) {
    const auto value = tagAttribute(tag, name);
    if (!value) return std::nullopt;
    std::size_t at = 0;
    const auto v = readNumber(*value, at);
    if (!v || at != value->size()) return std::nullopt;
    return v;
}

struct Bounds {
    double x0, y0, x1, y1;
};

// Where a path made of absolute moves, lines and curves can draw: within the box of its points
// (a curve stays inside the hull of its control points). Nothing for any other path.
std::optional<Bounds> pathBounds(std::string_view d) {
    Bounds b{1e300, 1e300, -1e300, -1e300};
    bool any = false;
    std::size_t at = 0;
    while (at < d.size()) {
        const char c = d[at];
        if (c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r' || c == 'M' || c == 'L' || c == 'C' || c == 'Q' ||
            c == 'Z' || c == 'z') {
            ++at;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;  // relative, arcs, reflections
        const auto x = readNumber(d, at);
        const auto y = x ? readNumber(d, at) : std::nullopt;
        if (!y) return std::nullopt;
        b = {std::min(b.x0, *x), std::min(b.y0, *y), std::max(b.x1, *x), std::max(b.y1, *y)};
        any = true;
    }
    if (!any) return std::nullopt;
    return b;
}

// Where a lone shape (one tag, no transform or style of its own) can draw, its stroke
// included; nothing when that is not plain to see.
std::optional<Bounds> shapeBounds(std::string_view tag) {
    if (tagAttribute(tag, "transform") || tagAttribute(tag, "style") || tagAttribute(tag, "filter") ||
        tagAttribute(tag, "clip-path") || tagAttribute(tag, "mask"))
        return std::nullopt;
    std::optional<Bounds> b;
    const auto name = [&](std::string_view n) { return tag.substr(1, n.size()) == n && tag.size() > n.size() + 1 &&
                                                       (tag[n.size() + 1] == ' ' || tag[n.size() + 1] == '\n'); };
    const auto value = [&](std::string_view n, double fallback) -> std::optional<double> {
        if (!tagAttribute(tag, n)) return fallback;
        return numberAttribute(tag, n);
    };
    if (name("circle")) {
        const auto cx = value("cx", 0), cy = value("cy", 0), r = numberAttribute(tag, "r");
        if (cx && cy && r) b = Bounds{*cx - *r, *cy - *r, *cx + *r, *cy + *r};
    } else if (name("ellipse")) {
        const auto cx = value("cx", 0), cy = value("cy", 0), rx = numberAttribute(tag, "rx"), ry = numberAttribute(tag, "ry");
        if (cx && cy && rx && ry) b = Bounds{*cx - *rx, *cy - *ry, *cx + *rx, *cy + *ry};
    } else if (name("rect")) {
        const auto x = value("x", 0), y = value("y", 0), w = numberAttribute(tag, "width"), h = numberAttribute(tag, "height");
        if (x && y && w && h) b = Bounds{*x, *y, *x + *w, *y + *h};
    } else if (name("path")) {
        if (const auto d = tagAttribute(tag, "d")) b = pathBounds(*d);
    }
    if (!b) return std::nullopt;
    if (const auto stroke = tagAttribute(tag, "stroke"); stroke && *stroke != "none") {
        // As far as a mitred corner reaches at the default limit, which no corner of ours passes.
        const auto width = value("stroke-width", 1.0);
        const auto limit = value("stroke-miterlimit", 4.0);
        if (!width || !limit) return std::nullopt;
        const double reach = *width * std::max(1.0, *limit) * 0.5;
        b = Bounds{b->x0 - reach, b->y0 - reach, b->x1 + reach, b->y1 + reach};
    }
    return b;
}

// The end of the tag that starts at `at` (just past its '>'), quotes minded; npos when none.
std::size_t tagEnd(std::string_view text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (quote) {
            if (text[i] == quote) quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        } else if (text[i] == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The drawing with the shapes at its top level that lie wholly outside `keep` (user units) left
// out. The rasteriser goes over every row of its picture for every shape, seen or not, so a band
// drawn without the shapes of the others is made in a fraction of the time, with the very pixels.
// Anything it cannot place (groups, shapes with transforms, styles) stays.
std::string withoutShapesOutside(std::string_view text, const Root& root, const Bounds& keep) {
    std::string out(text.substr(0, root.close + 1));
    // Styles could move or widen any shape: such a drawing is kept whole.
    if (text.find("<style") != std::string_view::npos || tagAttribute(text.substr(root.open, root.close - root.open), "stroke"))
        return std::string(text);
    std::size_t at = root.close + 1;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        if (text.substr(open, 4) == "<!--") {
            const std::size_t close = text.find("-->", open);
            if (close == std::string_view::npos) return std::string(text);
            at = close + 3;
            continue;
        }
        const std::size_t end = tagEnd(text, open);
        if (end == std::string_view::npos) return std::string(text);
        const std::string_view tag = text.substr(open, end - open);
        const bool closes = tag.size() > 1 && tag[1] == '/';
        const bool alone = tag.size() > 2 && tag[tag.size() - 2] == '/';
        if (closes || !alone) {
            // The root's end, or an element with children: kept whole, children and all.
            std::size_t until = end;
            if (!closes) {
                int depth = 1;
                while (depth > 0) {
                    const std::size_t next = text.find('<', until);
                    if (next == std::string_view::npos) return std::string(text);
                    const std::size_t nextEnd = tagEnd(text, next);
                    if (nextEnd == std::string_view::npos) return std::string(text);
                    const std::string_view inner = text.substr(next, nextEnd - next);
                    if (inner.substr(0, 4) == "<!--") {
                        const std::size_t close = text.find("-->", next);
                        if (close == std::string_view::npos) return std::string(text);
                        until = close + 3;
                        continue;
                    }
                    if (inner.size() > 1 && inner[1] == '/') --depth;
                    else if (!(inner.size() > 2 && inner[inner.size() - 2] == '/') && inner[1] != '?' && inner[1] != '!') ++depth;
                    until = nextEnd;
                }
            }
            out.append(text.substr(open, until - open));
            at = until;
            continue;
        }
        const auto b = shapeBounds(tag);
        const bool unseen = b && (b->x1 < keep.x0 || b->x0 > keep.x1 || b->y1 < keep.y0 || b->y0 > keep.y1);
        if (!unseen) out.append(tag);
        at = end;
    }
    if (at < text.size()) out.append(text.substr(at));
    return out;
}

std::string number(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.9g", v);
    return out;
}

// The picture with its root's size and view box replaced by those of one band, in user units;
// the root's other attributes stay as they are.
std::string bandSvg(std::string_view text, const Root& root, double x, double y, double w, double h, double margin) {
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
    std::string out = withoutShapesOutside(text, root, Bounds{x - margin, y - margin, x + w + margin, y + h + margin});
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

SurfacePtr rasteriseSvgInBands(const std::vector<unsigned char>& svg, int w, int h, int bands, bool leaveOutUnseen) {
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
        // Shapes two pixels or more outside the band draw nothing in it, smoothing included.
        const double margin = leaveOutUnseen ? 2.0 / double(scale) : 1e9;
        texts[std::size_t(i)] = rows ? bandSvg(text, *root, 0.0, from, root->width, span, margin)
                                     : bandSvg(text, *root, from, 0.0, span, root->height, margin);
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
