// Open fonts by (asset name, pixel size, weight). A bold run uses the font's bold file when our
// assets have one ("fonts/body-bold.ttf" beside "fonts/body.ttf"), else the regular file drawn
// with a bold style.
#pragma once

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

#include <SDL_ttf.h>

#include <string>
#include <unordered_set>

namespace platform::sdl {

inline constexpr const char* kDefaultFont = "fonts/body.ttf";

class FontCache {
public:
    explicit FontCache(std::string assetRoot, std::size_t capacity = 48);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font to draw with; an empty name is the default font, and a missing font falls back to
    // the default one (logged once). nullptr when neither can be opened.
    TTF_Font* font(const std::string& name, int sizePx, bool bold);

    // "fonts/body.ttf" -> "fonts/body-bold.ttf".
    static std::string boldVariant(const std::string& name);

private:
    struct Key {
        std::string name;
        int size = 0;
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (std::size_t(k.size) * 2654435761u) ^ (k.bold ? 0x9e37u : 0u);
        }
    };
    TTF_Font* open(const std::string& name, int sizePx, bool bold);

    std::string root_;
    bool ttfReady_ = false;
    LruCache<Key, FontPtr, KeyHash> fonts_;
    std::unordered_set<std::string> missing_;  // font files known to be absent
};

}  // namespace platform::sdl
