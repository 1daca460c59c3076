// Lays rich text out in lines: runs of their own colour and weight share one baseline, lines
// wrap at spaces inside the box width and break at '\n'.
#pragma once

#include "platform/render/backend.h"
#include "platform/sdl/font_cache.h"

#include <string>
#include <vector>

namespace platform::sdl {

struct LaidPiece {
    std::string text;
    TTF_Font* font = nullptr;
    std::size_t run = 0;  // index of the run it came from
    int x = 0;            // from the left edge of its line
    int width = 0;
};

struct LaidLine {
    std::vector<LaidPiece> pieces;
    int width = 0;    // without trailing spaces, for alignment
    int top = 0;      // from the top of the text block
    int ascent = 0;   // baseline = top + ascent
    int height = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    int width = 0;   // widest line
    int height = 0;  // all lines
};

// `maxWidth` <= 0 lays the text out without wrapping. A word wider than the box stays whole on a
// line of its own. Fails (empty layout) only when no font can be opened.
TextLayout layoutText(FontCache& fonts, const std::vector<TextRun>& runs, const std::string& font, int sizePx,
                      int maxWidth);

}  // namespace platform::sdl
