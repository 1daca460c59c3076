// Labels rendered once into textures and kept while they stay the same: a label is re-rendered
// only when its runs, font, size, alignment or wrapping width change. A label whose runs share
// one colour is rendered white and tinted when drawn, so fading or recolouring it costs nothing.
#pragma once

#include "platform/backend.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t capacity = 320);

    void draw(const TextDraw& d);
    Vec2 measure(const std::vector<TextRun>& runs, const std::string& font, float sizePx);

    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t renders() const { return renders_; }  // labels rendered into textures so far
    void clear() { textures_.clear(); }

private:
    struct Entry {
        TexturePtr texture;  // null for a label with nothing visible
        int w = 0, h = 0;
    };
    Entry* entryFor(const TextDraw& d, bool tintWhole);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    LruCache<std::string, Entry> textures_;
    std::size_t renders_ = 0;
};

}  // namespace platform::sdl
