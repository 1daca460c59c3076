// A backdrop rasterised in bands on several threads is the picture the rasteriser makes of it in
// one piece, at the window shapes players have; pictures that cannot be cut are left whole.
#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/asset_files.h"

namespace platform::sdl {
namespace {

// In ARGB8888, the form the bands come in (and rasters are kept in).
SurfacePtr whole(const std::vector<unsigned char>& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!s) return s;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// How far a banded raster is from the one-piece one. The rasteriser follows a slanted edge by
// adding a rounded step per line from where the edge starts, so in one piece a long edge drifts
// by up to about a pixel, while a band starts it afresh at its own top: such edges land a
// fraction of a pixel apart. So each pixel is held to the range of the one-piece raster's
// pixels within one pixel of it, and only few may differ at all.
struct Difference {
    int outsideNeighbours = 0;  // the most a channel is outside that range
    long pixels = 0;            // pixels that differ at all (more than a level)
};
Difference compare(const SDL_Surface& whole, const SDL_Surface& cut) {
    Difference d;
    const auto at = [](const SDL_Surface& s, int x, int y, int c) {
        return int(static_cast<const unsigned char*>(s.pixels)[std::size_t(y) * std::size_t(s.pitch) + std::size_t(x) * 4 + std::size_t(c)]);
    };
    for (int y = 0; y < whole.h; ++y) {
        for (int x = 0; x < whole.w; ++x) {
            bool differs = false;
            for (int c = 0; c < 4; ++c) {
                const int v = at(cut, x, y, c);
                differs |= std::abs(v - at(whole, x, y, c)) > 1;
                int lo = 255, hi = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(whole.h - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(whole.w - 1, x + 1); ++nx) {
                        lo = std::min(lo, at(whole, nx, ny, c));
                        hi = std::max(hi, at(whole, nx, ny, c));
                    }
                }
                d.outsideNeighbours = std::max(d.outsideNeighbours, std::max(lo - v, v - hi));
            }
            d.pixels += differs;
        }
    }
    return d;
}

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SvgBands, EveryBackdropComesOutAsItDoesInOnePiece) {
    struct Box {
        int w, h;
    };
    // Full-window rasters at the shapes of the phones and windows we run on. A box whose shape
    // is wider than the picture's cuts it into columns, a narrower one into rows.
    const Box windows[] = {{2432, 1088}, {1280, 720}, {1600, 912}, {1024, 768}, {720, 1280}};
    int backdrops = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VM_GAME_ART) + "/backgrounds")) {
        if (entry.path().extension() != ".svg") continue;
        std::vector<unsigned char> svg;
        ASSERT_TRUE(readFileBytes(entry.path().string(), &svg));
        ASSERT_TRUE(svgCanBeBanded(svg)) << entry.path();
        ++backdrops;
        for (const Box& box : windows) {
            SCOPED_TRACE(entry.path().filename().string() + " at " + std::to_string(box.w) + "x" + std::to_string(box.h));
            const SurfacePtr one = whole(svg, box.w, box.h);
            const SurfacePtr cut = rasteriseSvgInBands(svg, box.w, box.h, 6);
            ASSERT_TRUE(one);
            ASSERT_TRUE(cut);
            ASSERT_EQ(cut->format->format, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_EQ(cut->w, one->w);
            ASSERT_EQ(cut->h, one->h);
            const Difference d = compare(*one, *cut);
            // Thin slanted lines that start far above a band shift by a fraction of a pixel.
            EXPECT_LE(d.outsideNeighbours, 32) << "a band is drawn more than a pixel away from the whole";
            EXPECT_LE(d.pixels, long(one->w) * one->h / 200) << "more than a few edges differ";
        }
    }
    EXPECT_EQ(backdrops, 10);
}

// A band drawn without the shapes that lie outside it has the very pixels of one drawn with
// them all: the shapes left out are those two pixels or more away, which its smoothing never
// reaches. Shapes near a band's edge, strokes, curves and groups stay.
TEST(SvgBands, ShapesOutsideABandAreLeftOutWithoutChangingAPixel) {
    const std::string edges =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">)svg"
        R"svg(<rect width="400" height="200" fill="#102030"/>)svg"
        R"svg(<circle cx="50" cy="49.4" r="0.8" fill="#fff"/><circle cx="80" cy="50.9" r="0.5" fill="#ff0"/>)svg"
        R"svg(<ellipse cx="120" cy="99" rx="30" ry="0.6" fill="#f0f"/><rect x="150" y="100.2" width="40" height="0.5" fill="#0f0"/>)svg"
        R"svg(<path d="M200,40 Q210,48.9 220,40 Z" fill="#0ff"/><path d="M230,60 L260,52 L250,70 Z" fill="none" stroke="#fff" stroke-width="3"/>)svg"
        R"svg(<path d="m300,10 l10,40 l10,-40 z" fill="#f80"/><g transform="translate(0,3)"><circle cx="350" cy="47" r="1" fill="#fff"/></g>)svg"
        R"svg(<!-- a note --><circle cx="380" cy="150" r="2" fill="#fff" opacity="0.5"/></svg>)svg";
    std::vector<std::vector<unsigned char>> pictures{bytesOf(edges)};
    for (const char* name : {"night_16x9.svg", "night_wide.svg"}) {
        std::vector<unsigned char> svg;
        ASSERT_TRUE(readFileBytes(std::string(VM_GAME_ART) + "/backgrounds/" + name, &svg));
        pictures.push_back(std::move(svg));
    }
    const struct {
        int w, h, bands;
    } shapes[] = {{400, 200, 4}, {1203, 601, 8}, {1280, 720, 6}, {2432, 1088, 8}, {720, 1280, 5}};
    for (const auto& picture : pictures) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::to_string(picture.size()) + " bytes at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
            const SurfacePtr all = rasteriseSvgInBands(picture, shape.w, shape.h, shape.bands, false);
            const SurfacePtr cut = rasteriseSvgInBands(picture, shape.w, shape.h, shape.bands);
            ASSERT_TRUE(all);
            ASSERT_TRUE(cut);
            ASSERT_EQ(cut->w, all->w);
            ASSERT_EQ(cut->h, all->h);
            long differ = 0;
            for (int y = 0; y < all->h; ++y)
                differ += std::memcmp(static_cast<const char*>(all->pixels) + std::size_t(y) * std::size_t(all->pitch),
                                      static_cast<const char*>(cut->pixels) + std::size_t(y) * std::size_t(cut->pitch),
                                      std::size_t(all->w) * 4) != 0;
            EXPECT_EQ(differ, 0) << "rows differ";
        }
    }
}

TEST(SvgBands, PicturesMeasuredAgainstTheirViewportAreLeftWhole) {
    const std::string ok =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)svg"
        R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#000"/>)svg"
        R"svg(<stop offset="1" stop-color="#fff"/></linearGradient></defs><rect width="100" height="50" fill="url(#g)"/></svg>)svg";
    EXPECT_TRUE(svgCanBeBanded(bytesOf(ok)));
    const char* refused[] = {
        // no view box, or one that is not the declared size
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect width="10" height="10"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 200 100"></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50" viewBox="0 0 100 50"></svg>)svg",
        // percentages of the viewport, user-space gradients, a nested picture
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50"><rect width="50%" height="10"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50"><linearGradient id="g" gradientUnits="userSpaceOnUse" x2="100"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50"><svg width="10" height="10"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50"><style>rect{width:50%}</style></svg>)svg",
        "not a picture",
    };
    for (const char* svg : refused) {
        EXPECT_FALSE(svgCanBeBanded(bytesOf(svg))) << svg;
        EXPECT_FALSE(rasteriseSvgInBands(bytesOf(svg), 1000, 500, 4)) << svg;
    }
}

TEST(SvgBands, OnlyBigRastersAreWorthBands) {
    EXPECT_EQ(svgBandsFor(144, 144), 1);
    EXPECT_EQ(svgBandsFor(256, 256), 1);
    EXPECT_EQ(svgBandsFor(0, 1080), 1);
    EXPECT_GE(svgBandsFor(2432, 1088), std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_LE(svgBandsFor(10000, 10000), 8);
}

}  // namespace
}  // namespace platform::sdl
