/*
 * Draws text labels from cached textures, one for each distinct key. A draw goes through place,
 * which builds the key from font, size, wrapping, alignment and runs, finds or renders the texture
 * for it, and works out where it lands in the box. A label in a single colour is rendered white
 * and tinted when drawn, so recolouring it needs no new texture. Textures leave when the last
 * source counted for them moves to another key, when endFrame finds them long undrawn, or under
 * the capacity bound.
 */
#include "platform/sdl/text_cache.h"

#include "platform/sdl/fill_geometry.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Halves round up, so 12.5 becomes 13, and anything smaller than 1 becomes 1.
int pixelSize(float sizePx) { return std::max(1, static_cast<int>(std::lround(sizePx))); }

// Needs at least one run, which place checks first. Alpha is compared too, because the first run's
// colour and alpha then tint the whole label.
bool sameColor(const std::vector<TextRun>& runs) {
    const SDL_Color first = toSdlColor(runs.front().color);
    for (const TextRun& r : runs) {
        SDL_Color c = toSdlColor(r.color);
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return false;
    }
    return true;
}

// Straight-alpha "over" of an ARGB8888 piece onto the label's ARGB8888 surface. SDL's own blit
// treats the transparent label as black and would darken the glyphs' soft edges.
void blendOver(SDL_Surface* dst, const SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        // Rows and columns outside the label are skipped, so a piece may overhang it without
        // writing past its pixels.
        if (ty < 0 || ty >= dst->h) continue;
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = s[x];
            Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            Uint32 dp = d[tx];
            Uint32 da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Work in 0..255*255 so no channel loses precision before the final divide.
            Uint32 outA255 = sa * 255 + da * (255 - sa);  // alpha * 255
            // The divisor is at least 255, since sa is not 0 here. White at alpha 128 over black
            // at alpha 128 gives outA255 = 32640 + 16256 = 48896, so alpha 192 and colour 170.
            auto mix = [&](int shift) {
                Uint32 sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
                return (sc * sa * 255 + dc * da * (255 - sa) + outA255 / 2) / outA255;
            };
            Uint32 outA = (outA255 + 127) / 255;
            d[tx] = (outA << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), textures_(capacity) {}

std::string TextCache::keyFor(const TextDraw& d, bool tintWhole) const {
    const int size = pixelSize(d.sizePx);
    // Must match the width entryFor lays out with, or a key would name the wrong texture. 0 means
    // no wrapping, so a wrapped box is never narrower than 1.
    const int wrapWidth = d.wrap ? std::max(1, static_cast<int>(std::floor(d.box.w + 0.5f))) : 0;

    std::string key;
    key.reserve(64);
    key += d.font;
    key += '\x1f';
    key += std::to_string(size) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(int(d.align));
    for (const TextRun& r : d.runs) {
        key += '\x1e';
        key += r.bold ? 'B' : 'r';
        // Runs of differing colours have them baked into the texture, so there the colours must be
        // part of the key.
        if (!tintWhole) {
            SDL_Color c = toSdlColor(r.color);
            key += {char(c.r), char(c.g), char(c.b), char(c.a)};
        }
        key += r.text;
    }
    return key;
}

// Keeps, for each key, a count of the sources showing it. When source 7 goes from "10" to "11" and
// nobody else holds "10", its texture is dropped at once instead of ageing out. Source 0 is not
// tracked.
void TextCache::noteShown(std::uint64_t source, const std::string& key) {
    if (source == 0) return;
    auto [it, added] = shownBy_.try_emplace(source, key);
    if (!added) {
        if (it->second == key) return;
        if (--holders_[it->second] <= 0) {
            holders_.erase(it->second);
            textures_.erase(it->second);
        }
        it->second = key;
    }
    ++holders_[key];
    // Labels that have gone still count as holders; forget them all now and then (the LRU bound
    // still holds for their textures).
    if (shownBy_.size() > 8 * textures_.capacity()) {
        shownBy_.clear();
        holders_.clear();
    }
}

TextCache::Entry* TextCache::entryFor(const TextDraw& d, const std::string& key, bool tintWhole) {
    if (Entry* found = textures_.find(key)) return found;
    const int size = pixelSize(d.sizePx);
    const int wrapWidth = d.wrap ? std::max(1, static_cast<int>(std::floor(d.box.w + 0.5f))) : 0;

    // An empty layout is stored as an entry without a texture, so it is not laid out again on each
    // draw. Failures return null and store nothing, so the next draw tries again.
    Entry entry;
    TextLayout layout = layoutText(fonts_, d.runs, d.font, size, wrapWidth);
    if (layout.width > 0 && layout.height > 0) {
        ++renders_;
        SurfacePtr label(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!label) return nullptr;
        SDL_FillRect(label.get(), nullptr, 0);
        for (const LaidLine& line : layout.lines) {
            int lineX = d.align == TextAlign::Left     ? 0
                        : d.align == TextAlign::Right ? layout.width - line.width
                                                      : (layout.width - line.width) / 2;
            for (const LaidPiece& p : line.pieces) {
                if (p.text.find_first_not_of(' ') == std::string::npos) continue;
                // Tinting multiplies the texture's colour, and white times the tint is the tint
                // itself.
                SDL_Color c = tintWhole ? SDL_Color{255, 255, 255, 255} : toSdlColor(d.runs[p.run].color);
                SurfacePtr glyphs(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), {c.r, c.g, c.b, 255}));
                if (!glyphs) continue;
                SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!argb) continue;
                if (c.a != 255) {  // a run of its own transparency
                    for (int y = 0; y < argb->h; ++y) {
                        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
                        for (int x = 0; x < argb->w; ++x) {
                            Uint32 a = ((row[x] >> 24) * c.a + 127) / 255;
                            row[x] = (row[x] & 0x00ffffffu) | (a << 24);
                        }
                    }
                }
                // Puts every piece on the line's shared baseline: with a line ascent of 20, a font
                // of ascent 16 starts 4 pixels below the line's top.
                int y = line.top + line.ascent - TTF_FontAscent(p.font);
                blendOver(label.get(), argb.get(), lineX + p.x, y);
            }
        }
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, label.get()));
        if (!entry.texture) {
            logOnce("text-tex", std::string("Label texture failed: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.w = layout.width;
        entry.h = layout.height;
    }
    return &textures_.put(key, std::move(entry));
}

TextCache::Placed TextCache::place(const TextDraw& d) {
    Placed out;
    if (d.runs.empty()) return out;
    const bool tintWhole = sameColor(d.runs);
    const std::string key = keyFor(d, tintWhole);
    noteShown(d.source, key);
    Entry* e = entryFor(d, key, tintWhole);
    if (!e) return out;
    // Marked before the texture check, so entries without a texture stay fresh too.
    e->lastFrame = frame_;
    if (!e->texture) return out;

    out.tint = tintWhole ? toSdlColor(d.runs.front().color) : SDL_Color{255, 255, 255, 255};
    if (out.tint.a == 0) return out;
    float x = d.align == TextAlign::Left    ? d.box.x
              : d.align == TextAlign::Right ? d.box.x + d.box.w - e->w
                                            : d.box.x + (d.box.w - e->w) * 0.5f;
    float y = d.valign == TextVAlign::Top      ? d.box.y
              : d.valign == TextVAlign::Bottom ? d.box.y + d.box.h - e->h
                                               : d.box.y + (d.box.h - e->h) * 0.5f;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    out.dst = SDL_FRect{std::round(x), std::round(y), float(e->w), float(e->h)};
    out.entry = e;
    return out;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    // The sweep runs every 30th frame, so an entry can outlive kKeepFrames by up to 30 frames.
    textures_.eraseIf([&](const Entry& e) { return e.lastFrame + kKeepFrames < frame_; });
}

std::size_t TextCache::textureBytes() const {
    std::size_t bytes = 0;
    textures_.forEach([&](const Entry& e) { bytes += std::size_t(e.w) * std::size_t(e.h) * 4; });
    return bytes;
}

// Renders and caches the label just as drawing does. The rectangle leaves rotation out.
std::optional<SDL_FRect> TextCache::footprint(const TextDraw& d) {
    const Placed p = place(d);
    if (!p.entry) return std::nullopt;
    return p.dst;
}

void TextCache::draw(const TextDraw& d) {
    const Placed p = place(d);
    if (!p.entry) return;
    SDL_Texture* tex = p.entry->texture.get();
    // Labels that differ only in colour share this texture, so the tint is set again before every
    // copy.
    SDL_SetTextureColorMod(tex, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(tex, p.tint.a);
    if (d.rotationDeg == 0.f) {
        SDL_RenderCopyF(renderer_, tex, nullptr, &p.dst);
    } else {
        // SDL takes the pivot relative to the destination's corner. The label turns about the
        // centre of its box, not its own: with both at x 20 and a box 100 wide, the pivot is at 50
        // even for a label 40 wide.
        SDL_FPoint centre{d.box.x + d.box.w * 0.5f - p.dst.x, d.box.y + d.box.h * 0.5f - p.dst.y};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &p.dst, d.rotationDeg, &centre, SDL_FLIP_NONE);
    }
}

// Lays the text out unwrapped and makes no texture.
Vec2 TextCache::measure(const std::vector<TextRun>& runs, const std::string& font, float sizePx) {
    TextLayout layout = layoutText(fonts_, runs, font, pixelSize(sizePx), 0);
    return {float(layout.width), float(layout.height)};
}

}  // namespace platform::sdl
