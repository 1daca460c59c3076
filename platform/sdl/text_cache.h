// Labels rendered once into textures and kept while they stay the same: a label is re-rendered
// only when its runs, font, size, alignment or wrapping width change. A label whose runs share
// one colour is rendered white and tinted when drawn, so fading or recolouring it costs nothing.
#pragma once

#include "platform/render/backend.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform::sdl {

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t capacity = 320);

    void draw(const TextDraw& d);
    // The window pixels the label covers when drawn (its texture's box, which may stand out of
    // the label's own box), or nothing when it shows nothing.
    std::optional<SDL_FRect> footprint(const TextDraw& d);
    Vec2 measure(const std::vector<TextRun>& runs, const std::string& font, float sizePx);

    // Ends a drawn frame: textures of labels not drawn for a while (those of screens no longer
    // open) are given back, as the sprite cache gives back its pictures.
    void endFrame();

    std::size_t cachedTextures() const { return textures_.size(); }
    // The pixels the label textures hold, in bytes.
    std::size_t textureBytes() const;
    std::size_t renders() const { return renders_; }  // labels rendered into textures so far
    void clear() {
        textures_.clear();
        shownBy_.clear();
        holders_.clear();
    }

private:
    struct Entry {
        TexturePtr texture;  // null for a label with nothing visible
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;  // the last drawn frame that placed it
    };
    static constexpr std::uint64_t kKeepFrames = 120;
    struct Placed {
        Entry* entry = nullptr;
        SDL_FRect dst{};
        SDL_Color tint{};
    };
    // The label's texture and where it goes; no entry when nothing is to be drawn.
    Placed place(const TextDraw& d);
    std::string keyFor(const TextDraw& d, bool tintWhole) const;
    Entry* entryFor(const TextDraw& d, const std::string& key, bool tintWhole);
    // Notes that `source` now shows `key`; the texture of the text it showed before goes as soon
    // as no label shows it, so a countdown keeps one texture, not one per second it counted.
    void noteShown(std::uint64_t source, const std::string& key);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    LruCache<std::string, Entry> textures_;
    std::unordered_map<std::uint64_t, std::string> shownBy_;  // label -> key of its texture
    std::unordered_map<std::string, int> holders_;            // key -> labels showing it
    std::size_t renders_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace platform::sdl
