/*
 * Opens fonts on demand and keeps them in a bounded cache. font() settles the name and size, then
 * open() looks in the cache, chooses between the bold and regular file and opens it; if that
 * fails, font() tries the default font. The cache owns the fonts, so a returned pointer should not
 * be kept across calls that may drop its entry.
 */
#include "platform/sdl/font_cache.h"

#include "platform/sdl/asset_files.h"
#include "platform/sdl/sdl_log.h"

#include <algorithm>
#include <fstream>

namespace platform::sdl {
namespace {

bool fileExists(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

}  // namespace

FontCache::FontCache(std::string assetRoot, std::size_t capacity) : root_(std::move(assetRoot)), fonts_(capacity) {
    ttfReady_ = TTF_Init() == 0;  // counted by SDL_ttf, so several backends may share it
    if (!ttfReady_) logLine(std::string("Text rendering unavailable: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running; left to member destruction, they
    // would go after TTF_Quit.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

std::string FontCache::boldVariant(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    // A dot in a folder name is no extension: "v1.2/body" becomes "v1.2/body-bold".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + "-bold";
    return name.substr(0, dot) + "-bold" + name.substr(dot);
}

TTF_Font* FontCache::open(const std::string& name, int sizePx, bool bold) {
    Key key{name, sizePx, bold};
    if (FontPtr* found = fonts_.find(key)) return found->get();
    std::string path = assetPath(root_, name);
    std::string boldPath = bold ? assetPath(root_, boldVariant(name)) : std::string();
    bool boldFile = bold && fileExists(boldPath);
    if (missing_.count(name)) return nullptr;
    // For a bold request, the bold file alone is enough.
    if (!fileExists(path) && !boldFile) {
        missing_.insert(name);
        return nullptr;
    }
    FontPtr font(TTF_OpenFont((boldFile ? boldPath : path).c_str(), sizePx));
    if (!font) {
        // Not put in missing_, so a later call tries the file again.
        logOnce("font-bad:" + name, "Font could not be opened: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    // The style stays on this font object, which is cached under the bold key, so the regular
    // entry is unaffected.
    if (bold && !boldFile) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return fonts_.put(key, std::move(font)).get();
}

TTF_Font* FontCache::font(const std::string& name, int sizePx, bool bold) {
    if (!ttfReady_) return nullptr;
    sizePx = std::clamp(sizePx, 1, 1024);
    const std::string& wanted = name.empty() ? std::string(kDefaultFont) : name;
    if (TTF_Font* f = open(wanted, sizePx, bold)) return f;
    if (wanted != kDefaultFont) {
        logOnce("font:" + wanted, "Font not found: " + wanted + ", using " + kDefaultFont);
        if (TTF_Font* f = open(kDefaultFont, sizePx, bold)) return f;
    }
    logOnce(std::string("font:") + kDefaultFont, std::string("Default font not found: ") +
                                                     assetPath(root_, kDefaultFont) + "; text is not drawn");
    return nullptr;
}

}  // namespace platform::sdl
