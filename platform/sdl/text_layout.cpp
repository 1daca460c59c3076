/*
 * Splits styled text runs into words, spaces and line breaks, places them along lines, then stacks
 * the lines. tokenize cuts the runs, the main loop of layoutText gives each piece its x and width,
 * and finishLine closes a line before the next one begins. Heights and baselines come last,
 * because they depend on which fonts ended up on a line.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>

namespace platform::sdl {
namespace {

struct Token {
    std::string text;
    std::size_t run = 0;
    bool space = false;
    bool newline = false;
};

// Cuts each run where it changes between blank and other characters: "ab  cd\n" gives "ab", two
// spaces, "cd" and a newline token. The run index goes along so that the bold flag can be looked
// up later.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({"", r, false, true});
                ++i;
                continue;
            }
            bool space = s[i] == ' ' || s[i] == '\t';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ' || s[j] == '\t') == space) ++j;
            std::string piece = s.substr(i, j - i);
            // finishLine looks for ' ' alone, so trailing tabs are stripped only because they
            // become spaces here.
            if (space) std::replace(piece.begin(), piece.end(), '\t', ' ');
            tokens.push_back({std::move(piece), r, space, false});
            i = j;
        }
    }
    return tokens;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

TextLayout layoutText(FontCache& fonts, const std::vector<TextRun>& runs, const std::string& font, int sizePx,
                      int maxWidth) {
    TextLayout out;
    TTF_Font* regular = fonts.font(font, sizePx, false);
    if (!regular) return out;

    // Starting with one line makes empty text one line high; only a missing regular font gives no
    // lines at all.
    std::vector<LaidLine> lines(1);
    auto finishLine = [&](LaidLine& line) {
        // Trailing spaces do not count towards the width used for alignment.
        while (!line.pieces.empty() && line.pieces.back().text.find_first_not_of(' ') == std::string::npos)
            line.pieces.pop_back();
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
    };

    int x = 0;
    bool wrapped = false;  // the current line was begun by wrapping
    for (Token& tok : tokenize(runs)) {
        if (tok.newline) {
            finishLine(lines.back());
            lines.emplace_back();
            x = 0;
            wrapped = false;
            continue;
        }
        TTF_Font* f = runs[tok.run].bold ? fonts.font(font, sizePx, true) : regular;
        if (!f) f = regular;
        int w = textWidth(f, tok.text);
        // With maxWidth 100, a word 30 wide at x 80 would reach 110 and wraps, while one 20 wide
        // fits exactly. The x > 0 test keeps an overlong word from leaving an empty line before
        // it.
        if (maxWidth > 0 && !tok.space && x > 0 && x + w > maxWidth) {
            finishLine(lines.back());
            lines.emplace_back();
            x = 0;
            wrapped = true;
        }
        // Spaces that a wrap moved to the start of a line are dropped (not those after '\n').
        if (tok.space && wrapped && lines.back().pieces.empty()) continue;
        lines.back().pieces.push_back({std::move(tok.text), f, tok.run, x, w});
        x += w;
    }
    finishLine(lines.back());

    int top = 0;
    for (LaidLine& line : lines) {
        // Starting from the regular font gives a line without pieces its height.
        int ascent = TTF_FontAscent(regular);
        int skip = TTF_FontLineSkip(regular);
        for (const LaidPiece& p : line.pieces) {
            ascent = std::max(ascent, TTF_FontAscent(p.font));
            skip = std::max(skip, TTF_FontLineSkip(p.font));
        }
        line.top = top;
        line.ascent = ascent;
        line.height = skip;
        // Lines with skips of 20 and 24 get tops 0 and 20, and the block is 44 high.
        top += skip;
        out.width = std::max(out.width, line.width);
    }
    out.height = top;
    out.lines = std::move(lines);
    return out;
}

}  // namespace platform::sdl
