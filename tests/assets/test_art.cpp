// Checks that every picture is one the game's SVG rasteriser draws as drawn here: well-formed XML,
// a size, no element it does not know, gradients it reads the way we mean them; that it really
// draws something; and that every name the screens use exists next to the game.
#include "assets/art_names.h"
#include "platform/phone/phone_art.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef VM_TEST_RASTER
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace fs = std::filesystem;

namespace {

struct Element {
    std::string name;
    std::map<std::string, std::string> attrs;
};

struct Parsed {
    bool ok = false;
    std::string error;
    std::vector<Element> elements;  // in document order
};

Parsed parseSvg(const std::string& text) {
    Parsed p;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &p);
    XML_SetStartElementHandler(parser, [](void* user, const XML_Char* name, const XML_Char** atts) {
        Element e{name, {}};
        for (int i = 0; atts[i]; i += 2) e.attrs[atts[i]] = atts[i + 1];
        static_cast<Parsed*>(user)->elements.push_back(std::move(e));
    });
    p.ok = XML_Parse(parser, text.data(), int(text.size()), XML_TRUE) == XML_STATUS_OK;
    if (!p.ok)
        p.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return p;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> allSvgs() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(VM_ART_SOURCE))
        if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// What is wrong with one picture for our rasteriser, or "" when nothing is.
std::string problemsOf(const std::string& text) {
    const Parsed p = parseSvg(text);
    if (!p.ok) return "not well-formed XML: " + p.error;
    if (p.elements.empty() || p.elements[0].name != "svg") return "root element is not <svg>";
    const auto& root = p.elements[0].attrs;
    if (!root.count("viewBox") && !(root.count("width") && root.count("height"))) return "no size (width/height or viewBox)";

    static const std::set<std::string> known = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line",
                                                "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    std::set<std::string> defined;
    std::string problems;
    for (const Element& e : p.elements) {
        if (!known.count(e.name)) problems += "unsupported element <" + e.name + ">; ";
        if (e.attrs.count("class")) problems += "CSS class on <" + e.name + ">; ";
        if (e.attrs.count("id")) defined.insert(e.attrs.at("id"));
        // gradients must be defined before use: the rasteriser resolves a reference where it meets it
        for (const char* paint : {"fill", "stroke"}) {
            auto it = e.attrs.find(paint);
            if (it != e.attrs.end() && it->second.rfind("url(#", 0) == 0) {
                const std::string id = it->second.substr(5, it->second.size() - 6);
                if (!defined.count(id)) problems += "gradient #" + id + " used before it is defined; ";
            }
        }
        // in bounding-box units the rasteriser reads a bare number as pixels, so 0..1 must be written as %
        const bool gradient = e.name == "linearGradient" || e.name == "radialGradient";
        const auto units = e.attrs.find("gradientUnits");
        if (gradient && (units == e.attrs.end() || units->second != "userSpaceOnUse")) {
            for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                auto it = e.attrs.find(a);
                if (it != e.attrs.end() && it->second.back() != '%')
                    problems += std::string("gradient attribute ") + a + "=\"" + it->second + "\" not in %; ";
            }
        }
    }
    return problems;
}

}  // namespace

TEST(Art, EveryPictureIsSvgOurRasteriserReads) {
    const auto files = allSvgs();
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        const std::string problems = problemsOf(readFile(f));
        EXPECT_EQ(problems, "") << f;
    }
}

TEST(Art, TheCheckCatchesWhatTheRasteriserWouldDropOrMisread) {
    const char* head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    struct Case {
        std::string body;
        const char* expected;
    } cases[] = {
        {"<rect width=\"5\" height=\"5\"/>", ""},
        {"<text x=\"1\">hi</text>", "unsupported element <text>"},
        {"<filter id=\"b\"/>", "unsupported element <filter>"},
        {"<use href=\"#a\"/>", "unsupported element <use>"},
        {"<rect class=\"a\" width=\"5\" height=\"5\"/>", "CSS class"},
        {"<rect fill=\"url(#g)\" width=\"5\" height=\"5\"/><linearGradient id=\"g\"/>", "used before it is defined"},
        {"<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"/>", "not in %"},
        {"<linearGradient id=\"g\" x2=\"0\" y2=\"100\" gradientUnits=\"userSpaceOnUse\"/>", ""},
        {"<rect width=\"5\">", "not well-formed"},
    };
    for (const Case& c : cases) {
        const std::string problems = problemsOf(std::string(head) + c.body + "</svg>");
        if (*c.expected == '\0')
            EXPECT_EQ(problems, "") << c.body;
        else
            EXPECT_NE(problems.find(c.expected), std::string::npos) << c.body << " gave: " << problems;
    }
    EXPECT_NE(problemsOf("<svg xmlns=\"http://www.w3.org/2000/svg\"/>").find("no size"), std::string::npos);
}

// The phone stand-ins name their pictures themselves; they must be pictures of the game.
TEST(Art, ThePicturesOfThePhoneStandInsAreOurs) {
    const auto names = art::allNames();
    for (const char* n : phone::art::kAll) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n << " is not in the art list";
        EXPECT_TRUE(fs::is_regular_file(fs::path(VM_ART_SOURCE).parent_path() / n)) << n << " missing from assets/";
    }
    EXPECT_STREQ(phone::art::kShareIcon, art::shareIcon().c_str());
}

TEST(Art, EveryNamedPictureIsInstalledNextToTheGame) {
    const auto names = art::allNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    for (const std::string& n : names) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(VM_ASSET_ROOT) / n)) << n << " missing from the build's assets";
        EXPECT_TRUE(fs::is_regular_file(fs::path(VM_ART_SOURCE).parent_path() / n)) << n << " missing from assets/";
    }
    EXPECT_EQ(art::iconForCell(7, 3), art::icon(1, 3));
    EXPECT_EQ(art::iconForCell(14, 9, true), art::iconLarge(2, 9));
    for (const char* font : {"fonts/display.ttf", "fonts/body.ttf", "fonts/body-bold.ttf"}) {
        const std::string bytes = readFile(fs::path(VM_ASSET_ROOT) / font).substr(0, 4);
        // TrueType or OpenType outlines
        EXPECT_TRUE(bytes == std::string("\0\1\0\0", 4) || bytes == "OTTO" || bytes == "true") << font;
    }
}

#ifdef VM_TEST_RASTER
TEST(Art, EveryPictureDrawsSomething) {
    for (const fs::path& f : allSvgs()) {
        const std::string text = readFile(f);
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 0);
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr) << f << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        long covered = 0;
        const long total = long(rgba->w) * rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) covered += row[x * 4 + 3] > 32;
        }
        SDL_FreeSurface(rgba);
        // even the thinnest picture (a line overlay) covers a little of its box
        EXPECT_GT(covered, total / 100) << f << " draws almost nothing";
    }
}

// A picture drawn at a size, as RGBA rows.
struct Raster {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; }
};
Raster rasterOf(const char* picture, int w, int h) {
    const std::string text = readFile(fs::path(VM_ASSET_ROOT) / picture);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    Raster r;
    if (!s) return r;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return r;
    r.w = rgba->w;
    r.h = rgba->h;
    for (int y = 0; y < r.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        r.rgba.insert(r.rgba.end(), row, row + r.w * 4);
    }
    SDL_FreeSurface(rgba);
    return r;
}

// What shows between the pieces of the play screen: the drum shows in the gaps between the
// resting cells, so it is one colour along each row (streaks there read as stripes between the
// cells); the ledge behind the bad-luck cats is opaque, so the scene behind it (a lit window of
// the house) never shows through a dimmed cat.
TEST(Art, WhatShowsBetweenThePlayScreensPiecesIsPlain) {
    const Raster drum = rasterOf(art::kReelBack, 100, 300);
    ASSERT_EQ(drum.w, 100);
    for (int y = 0; y < drum.h; ++y) {
        int spread = 0;
        for (int x = 0; x < drum.w; ++x)
            for (int c = 0; c < 4; ++c) spread = std::max(spread, std::abs(int(drum.at(x, y)[c]) - int(drum.at(0, y)[c])));
        EXPECT_LE(spread, 2) << "row " << y << " of the drum";
        EXPECT_EQ(drum.at(drum.w / 2, y)[3], 255) << "row " << y << " of the drum";
    }
    const Raster ledge = rasterOf(art::kCatLedge, 380, 42);
    ASSERT_EQ(ledge.w, 380);
    // inside its round ends, a margin of a pixel from its edge
    for (int y = 2; y < ledge.h - 2; ++y)
        for (int x = ledge.h / 2; x < ledge.w - ledge.h / 2; ++x)
            ASSERT_EQ(ledge.at(x, y)[3], 255) << "the ledge at " << x << "," << y;
}
#endif
