// The real window: SDL2 rendering of sprites, fills and text, input, frame pacing, capture of
// the last frame, and SDL_mixer audio. Drawing is in drawable pixels, so it is crisp on
// high-DPI displays; the frame loop fits the design resolution into them.
#pragma once

#include "platform/render/backend.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

struct SdlBackendOptions {
    std::string title = "Vorla Mokel";
    // The window's size in window units; the environment variable VM_WINDOW_SIZE="WxH" wins.
    SizeI windowSize{1280, 720};
    // Where sprites, fonts and clips are found; empty = the game's asset root.
    std::string assetRoot;
    // Where rasterised SVG sprites are kept between runs (the app's cache folder); empty = not kept.
    std::filesystem::path spriteCacheFolder;
    bool vsync = true;
    double maxFps = 60.0;
    // Above zero: each frame's time is this many seconds after the last, however long the frame
    // took, and the next frame starts at once (a screenshot tour then pictures the same moments
    // on a fast machine and under emulation). Zero: the real clock, paced to the display.
    double fixedStep = 0.0;
};

class SdlBackend : public Backend {
public:
    // Opens the window; null with the reason in `error` when SDL cannot make one.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options = {}, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double now() const override;
    void waitForNextFrame() override;
    InputFrame pollInput() override;

    SizeI screenSize() const override;
    PixelRect safeArea() const override;
    // Seen once the system has resized the window (at once offscreen, when the window manager
    // agrees on a desktop).
    bool resizeWindow(SizeI size) override;

    void beginFrame(Color clear) override;
    void drawSprite(const SpriteDraw& d) override;
    void drawFill(const FillDraw& d) override;
    void drawText(const TextDraw& d) override;
    void endFrame() override;

    Picture capture(PixelRect r) override;

    SizeI spriteSize(const std::string& sprite) override;
    // Compressed, through SDL_image.
    bool writePng(const Picture& picture, const std::string& path, std::string* error) override;
    void updateRuntimePicture(const std::string& name, const Picture* picture) override;
    // Made on the sprite cache's own thread, at the size they are copied at (SpriteCache::prepare).
    void prepareSprites(const std::vector<std::string>& sprites, float w, float h) override;
    // Made on the sprite cache's threads while frames go on (SpriteCache::prepareAhead).
    void prepareAhead(const std::vector<SpriteDraw>& draws) override;
#ifdef __EMSCRIPTEN__
    bool preparesAhead() const override { return false; }  // no thread of the page's to make them on
#else
    bool preparesAhead() const override { return true; }
#endif
    Vec2 measureText(const std::vector<TextRun>& runs, const std::string& font, float sizePx) override;

    AudioOutput& audio() override { return *audio_; }
    bool openUrl(const std::string& url) override;

    // For diagnostics, tests and benchmarks.
    SDL_Window* window() const { return window_; }
    std::string rendererName() const;
    bool vsync() const { return vsync_; }
    const std::string& assetRoot() const { return root_; }
    SpriteCache& sprites() { return *sprites_; }
    TextCache& texts() { return *texts_; }
    // Frames drawn and presented, and frames skipped because they showed what was shown.
    std::uint64_t framesPresented() const { return presented_; }
    std::uint64_t framesUnchanged() const { return unchanged_; }
    // Of the frames presented, those drawn only where they changed (the software renderer keeps
    // the window's pixels from one frame to the next), and the pixels those frames drew.
    std::uint64_t framesDrawnInPart() const { return drawnInPart_; }
    long long pixelsDrawnInPart() const { return pixelsInPart_; }
    bool drawsInPart() const { return partial_; }

private:
    SdlBackend() = default;
    // Where a call draws: the whole window pixels it may touch (cut to its clip and the window),
    // and whether it draws them as it would in a frame drawn whole when it is cut further (a
    // stretched raster is sampled anew when cut, so such a call is drawn whole or not at all).
    struct Footprint {
        SDL_Rect box{};
        bool any = false;
        bool exact = true;
        // The pixels it paints whatever lay under them (an opaque picture copied, an opaque
        // fill): what a call under it leaves there never shows. Empty when none.
        SDL_Rect solid{};
        // Whether drawing it in pieces of its box paints each pixel as drawing it whole does (a
        // raster copied pixel for pixel, a square fill), so it can be drawn only where it shows.
        bool divisible = false;
        // Where such a call leaves the window as it is (its picture's clear boxes).
        std::array<SDL_Rect, AlphaShape::kMaxHoles> clear{};
        int clearCount = 0;
        // Where a picture not opaque everywhere has only opaque pixels: copied there rather than
        // blended, which paints the same pixels faster. Empty when none.
        SDL_Rect copied{};
    };
    Footprint footprint(const DrawCall& call);
    // The texture a sprite is drawn with, cut by its own clip or not, and whether it is copied
    // plainly (else turned, flipped or cut through the renderer's copy with a transform).
    SpriteTexture spriteTexture(const SpriteDraw& d, const SDL_Rect* ownClip, bool* plain);
    // Whether the sprite is copied plainly (through the sprite cache's fitted copies), and
    // whether it covers the whole window then.
    bool copiedPlainly(const SpriteDraw& d, const SDL_Rect* ownClip, bool* wholeWindow) const;
    // The picture a sprite call draws, as the sprite cache is to make it ready.
    void addWanted(const SpriteDraw& d, std::vector<SpriteCache::Wanted>& wanted) const;
    // `copied`: only opaque pixels of it are drawn, which a copy paints as blending does.
    void renderSprite(const SpriteDraw& d, const SDL_Rect* ownClip, bool copied = false);
    void renderFill(const FillDraw& d);
    // The whole frame, or only its calls over `area` (drawn there alone). With the calls'
    // footprints, a call is drawn only where no solid call above it paints over it.
    void render(const DrawList& frame, const SDL_Rect* area = nullptr, const std::vector<Footprint>* prints = nullptr);
    // Where each call of `prints` shows in `area` under the solid calls above it: planSkip_[i]
    // when nowhere, else the pieces planPieces_[planFirst_[i] .. planFirst_[i + 1]) of it (those
    // with planCopied_ set inside its copied box), or
    // none for all of the area.
    void planVisible(const std::vector<Footprint>& prints, const SDL_Rect& area);
    std::vector<char> planSkip_;
    std::vector<std::size_t> planFirst_;
    std::vector<SDL_Rect> planPieces_, planCovered_, planScratch_, planNext_;
    std::vector<char> planCopied_;
    // Whether the call paints every pixel of the window opaquely.
    bool coversWindow(const DrawCall& call);
    // The region of the window that `drawing_` changes against `shown_`; nothing when the whole
    // window is to be drawn.
    std::optional<DamageRegion> changedRegion();

    bool videoInit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::string root_;
    Uint64 startCounter_ = 0;
    double counterFrequency_ = 1.0;
    double fixedStep_ = 0.0;
    std::uint64_t steps_ = 0;  // frames waited for, with a fixed step
    std::unique_ptr<FramePacer> pacer_;
    InputTranslator input_;
    std::optional<PixelRect> fakeSafeArea_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SdlAudioOutput> audio_;
    // Draw calls are collected during the frame and rendered at its end, unless the frame is
    // the one already on screen. The last frame's calls stay for captures: after a present
    // the back buffer of a GPU renderer is undefined, so a capture draws it again.
    DrawList drawing_;
    DrawList shown_;
    std::vector<Footprint> drawingPrints_, shownPrints_;
    bool partial_ = false;  // draws only what changed (VM_FULL_REDRAW=1 draws every frame whole)
    bool occlusion_ = true;  // leaves out what solid calls above paint over (VM_DRAW_HIDDEN=1 does not)
    std::uint64_t drawnInPart_ = 0;
    long long pixelsInPart_ = 0;
    bool hasFrame_ = false;
    bool mustRedraw_ = true;  // the window was exposed or resized
    std::uint64_t presented_ = 0;
    std::uint64_t unchanged_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

inline constexpr int kMaxWindowPixels = 16384;
// "1280x720" -> {1280, 720}; nullopt unless both are whole numbers from 1 to kMaxWindowPixels.
std::optional<SizeI> parseWindowSize(const std::string& text);
// "x,y,w,h" -> the rectangle; nullopt unless four whole numbers within kMaxSafeAreaPixels of 0
// with w, h > 0.
std::optional<PixelRect> parsePixelRect(const std::string& text);
// Only http and https addresses without spaces or control characters go to the system.
bool isOpenableUrl(const std::string& url);

}  // namespace platform::sdl
