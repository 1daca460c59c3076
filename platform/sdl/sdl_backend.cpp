#include "platform/sdl/sdl_backend.h"

#include "platform/files/asset_root.h"
#include "platform/scene/device.h"
#include "platform/settings/env_settings.h"
#include "platform/render/runtime_picture.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/fill_geometry.h"
#include "platform/sdl/sdl_log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace platform::sdl {

std::optional<SizeI> parseWindowSize(const std::string& text) {
    const auto v = settings::parseIntegers(text, 'x', 2, 1, kMaxWindowPixels);
    if (!v) return std::nullopt;
    return SizeI{int((*v)[0]), int((*v)[1])};
}

std::optional<PixelRect> parsePixelRect(const std::string& text) {
    const auto v = settings::parseIntegers(text, ',', 4, -kMaxSafeAreaPixels, kMaxSafeAreaPixels);
    if (!v || (*v)[2] <= 0 || (*v)[3] <= 0) return std::nullopt;
    return PixelRect{int((*v)[0]), int((*v)[1]), int((*v)[2]), int((*v)[3])};
}

bool isOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    bool web = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!web || url.size() <= (lower[4] == 's' ? 8u : 7u)) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlBackend> {
        if (error) *error = why;
        logLine("Window could not be opened: " + why);
        return nullptr;
    };
#if defined(__GLIBC__)
    // Pictures are buffers of megabytes that come and go with the screens (rasters, their
    // textures, the bands a backdrop is rasterised in). The C library maps such buffers and gives
    // them back when freed, until the first is freed: from then on it keeps buffers up to that
    // size in its heap, which seldom shrinks. A fixed bound keeps every large buffer mapped.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // A click that focuses the window is also a press, as a tap on a phone would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    b->videoInit_ = true;

    SizeI size = options.windowSize;
    if (const auto env = settings::raw("VM_WINDOW_SIZE")) {
        if (auto parsed = parseWindowSize(*env)) size = *parsed;
        else settings::refused("VM_WINDOW_SIZE", *env, "WxH", logLine);
    }
    // With no display there is no GPU to ask for; the software renderer draws real frames, and
    // the window's own surface must not be emulated through a GL texture either.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headlessDisplay = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headlessDisplay) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) return fail(SDL_GetError());

    if (!headlessDisplay) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags);
        if (!b->renderer_ && options.vsync) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) return fail(SDL_GetError());
    SDL_RendererInfo info{};
    // The software renderer reports vsync but has no display refresh to wait for.
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
        b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer draws into the window's own pixels, which stay from one frame to the
    // next; a GPU's back buffer is undefined after a present, so there every frame is drawn whole.
    b->partial_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !settings::flag("VM_FULL_REDRAW", false, logLine);
    // What solid pictures paint over is not drawn (VM_DRAW_HIDDEN=1 draws it all the same).
    b->occlusion_ = !settings::flag("VM_DRAW_HIDDEN", false, logLine);

    b->root_ = options.assetRoot.empty() ? platform::assetRoot() : options.assetRoot;
    b->startCounter_ = SDL_GetPerformanceCounter();
    b->counterFrequency_ = double(SDL_GetPerformanceFrequency());
    b->pacer_ = std::make_unique<FramePacer>(options.maxFps, b->vsync_);
    b->fixedStep_ = options.fixedStep > 0.0 ? options.fixedStep : 0.0;
    if (const auto env = settings::raw("VM_SAFE_AREA")) {
        b->fakeSafeArea_ = parsePixelRect(*env);
        if (!b->fakeSafeArea_) settings::refused("VM_SAFE_AREA", *env, "x,y,w,h", logLine);
    }
    b->fonts_ = std::make_unique<FontCache>(b->root_);
    b->sprites_ = std::make_unique<SpriteCache>(b->renderer_, b->root_, 384, options.spriteCacheFolder);
    b->texts_ = std::make_unique<TextCache>(b->renderer_, *b->fonts_);
    b->audio_ = std::make_unique<SdlAudioOutput>(b->root_);
    attachRuntimePictures(*b);
    SizeI px = b->screenSize();
    logLine("Window " + std::to_string(px.w) + "x" + std::to_string(px.h) + " on " + (driver ? driver : "?") +
            ", renderer " + b->rendererName() + (b->vsync_ ? " with vsync" : ", 60 fps cap"));
    return b;
}

SdlBackend::~SdlBackend() {
    detachRuntimePictures(*this);
    audio_.reset();
    // Textures belong to the renderer and go first.
    texts_.reset();
    sprites_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
    return info.name;
}

double SdlBackend::now() const {
    if (fixedStep_ > 0.0) return double(steps_) * fixedStep_;
    return double(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

void SdlBackend::waitForNextFrame() {
    if (fixedStep_ > 0.0) {
        ++steps_;
        return;
    }
    bool trusted = pacer_->trustsVsync();
    double delay = pacer_->delayFor(now());
    if (trusted && !pacer_->trustsVsync()) {
        vsync_ = false;
        logLine("Vsync does not hold frames back on this display; capping at 60 frames a second");
    }
    // SDL_Delay sleeps in whole milliseconds; rounding down wakes a little early, which the
    // pacer's fixed cadence absorbs.
    if (delay >= 0.001) SDL_Delay(static_cast<Uint32>(delay * 1000.0));
}

InputFrame SdlBackend::pollInput() {
    InputFrame frame;
    frame.pointer = input_.lastPointer();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SizeI px = screenSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
            mustRedraw_ = true;
        if (e.type == SDL_RENDER_TARGETS_RESET) {
            sprites_->dropFitted();
            mustRedraw_ = true;
        }
        if (e.type == SDL_RENDER_DEVICE_RESET) {  // every texture is gone with the old device
            texts_->clear();
            sprites_->clear();
            mustRedraw_ = true;
        }
        input_.handle(e, {ww, wh}, px, &frame);
    }
    return frame;
}

SizeI SdlBackend::screenSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool SdlBackend::resizeWindow(SizeI size) {
    if (size.w < 1 || size.h < 1 || size.w > kMaxWindowPixels || size.h > kMaxWindowPixels) return false;
    // The window is sized in window units, which a high-DPI display has fewer of than pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const SizeI px = screenSize();
    const double kx = px.w > 0 && ww > 0 ? double(ww) / px.w : 1.0;
    const double ky = px.h > 0 && wh > 0 ? double(wh) / px.h : 1.0;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, std::max(1, int(std::lround(size.w * kx))), std::max(1, int(std::lround(size.h * ky))));
    return true;
}

PixelRect SdlBackend::safeArea() const {
    SizeI s = screenSize();
    PixelRect whole{0, 0, s.w, s.h};
#ifdef __EMSCRIPTEN__
    // In a browser the page measures the screen's cut-outs and rounded corners.
    if (!fakeSafeArea_) return web::safeAreaWithin(s, web::safeInsets());
#endif
    if (!fakeSafeArea_) return whole;
    // The faked notch is cut to the window as it is now; a window smaller than it is all safe.
    int x0 = std::clamp(fakeSafeArea_->x, 0, s.w), y0 = std::clamp(fakeSafeArea_->y, 0, s.h);
    int x1 = std::clamp(fakeSafeArea_->x + fakeSafeArea_->w, 0, s.w);
    int y1 = std::clamp(fakeSafeArea_->y + fakeSafeArea_->h, 0, s.h);
    if (x1 <= x0 || y1 <= y0) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlBackend::beginFrame(Color clear) {
    drawing_.clear = clear;
    drawing_.calls.clear();
}

bool SdlBackend::copiedPlainly(const SpriteDraw& d, const SDL_Rect* ownClip, bool* wholeWindow) const {
    // A stretch cut by the clip box samples the raster a little differently from a stretch of
    // the whole picture, so a sprite cut that way keeps its raster and looks as it always did.
    const int x0 = int(d.dst.x), y0 = int(d.dst.y);
    const bool cut = ownClip && (x0 < ownClip->x || y0 < ownClip->y || x0 + int(d.dst.w) > ownClip->x + ownClip->w ||
                                 y0 + int(d.dst.h) > ownClip->y + ownClip->h);
    const bool plain = d.rotationDeg == 0.f && !d.flipX && !cut;
    // A picture over the whole window is a screen's backdrop, which stays as it is (one fitted
    // to the window's width or height may fall a pixel short of its edge where it is cut down to
    // whole pixels).
    const SizeI window = screenSize();
    *wholeWindow = plain && x0 <= 0 && y0 <= 0 && x0 + int(d.dst.w) >= window.w - 1 && y0 + int(d.dst.h) >= window.h - 1;
    return plain;
}

SpriteTexture SdlBackend::spriteTexture(const SpriteDraw& d, const SDL_Rect* ownClip, bool* plainOut) {
    bool wholeWindow = false;
    const bool plain = copiedPlainly(d, ownClip, &wholeWindow);
    if (plainOut) *plainOut = plain;
    if (!plain) return sprites_->texture(d.sprite, d.dst.w, d.dst.h);
    return sprites_->fitted(d.sprite, d.dst.w, d.dst.h, wholeWindow);
}

void SdlBackend::renderSprite(const SpriteDraw& d, const SDL_Rect* ownClip, bool copied) {
    if (d.dst.w <= 0.f || d.dst.h <= 0.f || d.color.a <= 0.f) return;
    bool plain = false;
    SpriteTexture sprite = spriteTexture(d, ownClip, &plain);
    if (!sprite) return;
    SDL_Texture* tex = sprite.texture;
    SDL_Color c = toSdlColor(d.color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // A turned sprite leaves corners that only blending keeps clear.
    bool copy = (sprite.opaque || copied) && c.a == 255 && d.rotationDeg == 0.f;
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
    if (plain) SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, d.rotationDeg, nullptr, d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlBackend::renderFill(const FillDraw& d) {
    if (d.dst.w <= 0.f || d.dst.h <= 0.f || d.color.a <= 0.f) return;
    SDL_Color c = toSdlColor(d.color);
    if (d.cornerRadius < 0.5f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    roundedRectGeometry(d.dst, d.cornerRadius, d.color, &vertices_, &indices_);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void SdlBackend::drawSprite(const SpriteDraw& d) { drawing_.calls.emplace_back(d); }
void SdlBackend::drawFill(const FillDraw& d) { drawing_.calls.emplace_back(d); }
void SdlBackend::drawText(const TextDraw& d) { drawing_.calls.emplace_back(d); }

bool SdlBackend::coversWindow(const DrawCall& call) {
    const auto* s = std::get_if<SpriteDraw>(&call);
    if (!s || s->clip || s->rotationDeg != 0.f || toSdlColor(s->color).a != 255 || s->dst.w <= 0.f || s->dst.h <= 0.f)
        return false;
    // The whole pixels the renderer draws into, as renderSprite draws them.
    const SizeI window = screenSize();
    const int x0 = int(s->dst.x), y0 = int(s->dst.y);
    if (x0 > 0 || y0 > 0 || x0 + int(s->dst.w) < window.w || y0 + int(s->dst.h) < window.h) return false;
    return spriteTexture(*s, nullptr, nullptr).opaque;
}

namespace {

// Whole pixels that a box of window pixels covers at least in part.
SDL_Rect coveringPixels(const RectF& r) {
    const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    const int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whole pixels that a box of window pixels surely paints, a pixel in from each edge (the
// renderer rounds a box's edges to whole pixels its own way).
SDL_Rect innerPixels(const RectF& r) {
    const int x0 = int(std::ceil(r.x)) + 1, y0 = int(std::ceil(r.y)) + 1;
    const int x1 = int(std::floor(r.x + r.w)) - 1, y1 = int(std::floor(r.y + r.h)) - 1;
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The box round `r` turned by `degrees` about `centre`, widened by `margin` pixels each way
// (filtering reaches a pixel beyond the box's edge).
SDL_Rect turnedBox(const RectF& r, float degrees, Vec2 centre, int margin) {
    RectF box = r;
    if (degrees != 0.f) {
        const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
        const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i].x - centre.x, dy = corners[i].y - centre.y;
            const float x = centre.x + dx * c - dy * s, y = centre.y + dx * s + dy * c;
            if (i == 0 || x < x0) x0 = x;
            if (i == 0 || y < y0) y0 = y;
            if (i == 0 || x > x1) x1 = x;
            if (i == 0 || y > y1) y1 = y;
        }
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_Rect px = coveringPixels(box);
    return SDL_Rect{px.x - margin, px.y - margin, px.w + 2 * margin, px.h + 2 * margin};
}

}  // namespace

SdlBackend::Footprint SdlBackend::footprint(const DrawCall& call) {
    Footprint f;
    const ClipBox& clip = std::visit([](const auto& d) -> const ClipBox& { return d.clip; }, call);
    const SDL_Rect ownClip = clip ? coveringPixels(*clip) : SDL_Rect{};
    if (const auto* s = std::get_if<SpriteDraw>(&call)) {
        if (s->dst.w <= 0.f || s->dst.h <= 0.f || s->color.a <= 0.f) return f;
        bool plain = false;
        const SpriteTexture sprite = spriteTexture(*s, clip ? &ownClip : nullptr, &plain);
        if (!sprite) return f;
        if (plain) {
            // Copied plainly, a raster of the drawn size is copied pixel for pixel; any other is
            // stretched.
            int tw = 0, th = 0;
            SDL_QueryTexture(sprite.texture, nullptr, nullptr, &tw, &th);
            f.exact = tw == int(s->dst.w) && th == int(s->dst.h);
            f.divisible = f.exact && !s->flipX;
        }
        const bool full = toSdlColor(s->color).a == 255 && s->rotationDeg == 0.f && !s->flipX;
        // Copied without blending (renderSprite), an opaque picture paints its whole box.
        if (sprite.opaque && full) f.solid = innerPixels(s->dst);
        if (f.divisible && sprite.shape) {
            // Copied pixel for pixel, its opaque pixels replace what is under them whatever the
            // tint, and its clear ones leave it (whatever its alpha): the boxes of its shape, a
            // pixel in from each side for wherever the renderer rounds the copy's corner to.
            const int x0 = int(std::floor(s->dst.x)), y0 = int(std::floor(s->dst.y));
            auto inWindow = [&](const SDL_Rect& r) {
                if (r.w <= 2 || r.h <= 2) return SDL_Rect{};
                return SDL_Rect{x0 + r.x + 1, y0 + r.y + 1, r.w - 2, r.h - 2};
            };
            if (full && !sprite.opaque) f.solid = f.copied = inWindow(sprite.shape->core);
            for (int i = 0; i < sprite.shape->holeCount; ++i) {
                const SDL_Rect r = inWindow(sprite.shape->holes[std::size_t(i)]);
                if (r.w > 0) f.clear[std::size_t(f.clearCount++)] = r;
            }
        }
        f.box = turnedBox(s->dst, s->rotationDeg, {s->dst.x + s->dst.w * 0.5f, s->dst.y + s->dst.h * 0.5f}, 1);
    } else if (const auto* fill = std::get_if<FillDraw>(&call)) {
        if (fill->dst.w <= 0.f || fill->dst.h <= 0.f || fill->color.a <= 0.f) return f;
        f.box = turnedBox(fill->dst, 0.f, {}, 1);
        if (fill->cornerRadius < 0.5f) {
            f.divisible = true;
            // Blended at full alpha, a fill's colour replaces what is under it.
            if (toSdlColor(fill->color).a == 255) f.solid = innerPixels(fill->dst);
        }
    } else if (const auto* t = std::get_if<TextDraw>(&call)) {
        const auto at = texts_->footprint(*t);
        if (!at) return f;
        f.box = turnedBox({at->x, at->y, at->w, at->h}, t->rotationDeg,
                          {t->box.x + t->box.w * 0.5f, t->box.y + t->box.h * 0.5f}, 2);
    }
    const SizeI window = screenSize();
    const SDL_Rect whole{0, 0, window.w, window.h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&f.box, &whole, &cut)) return f;
    if (clip && !SDL_IntersectRect(&cut, &ownClip, &cut)) return f;
    f.box = cut;
    f.any = true;
    // Solid only inside its own clip's whole pixels, and where it draws at all.
    if (f.solid.w > 0 && f.solid.h > 0) {
        SDL_Rect solid = f.solid;
        const SDL_Rect inner = clip ? innerPixels(*clip) : whole;
        if (!SDL_IntersectRect(&solid, &cut, &solid) || !SDL_IntersectRect(&solid, &inner, &solid)) solid = SDL_Rect{};
        f.solid = solid;
    } else {
        f.solid = SDL_Rect{};
    }
    return f;
}

namespace {

// The pieces of `r` outside `hole`, added to `out` (up to four).
void subtractRect(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&r, &hole, &in)) {
        out.push_back(r);
        return;
    }
    if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
}

}  // namespace

void SdlBackend::planVisible(const std::vector<Footprint>& prints, const SDL_Rect& area) {
    // The most pieces a call is drawn in; a box taken out of it that would cut it into more is
    // left in (it is drawn a little wider than it shows, never narrower). A call that is not drawn
    // in pieces is only looked at for whether anything of it shows.
    constexpr std::size_t kMaxPieces = 64, kMaxLooked = 4 * kMaxPieces;
    const std::size_t n = prints.size();
    planSkip_.assign(n, 0);
    planFirst_.assign(n + 1, 0);
    planCovered_.clear();
    // From the top down: what is left of each call's box once the solid calls above are taken out.
    std::vector<std::pair<std::size_t, std::size_t>> spans(n, {0, 0});
    planPieces_.clear();
    planCopied_.clear();
    for (std::size_t k = n; k-- > 0;) {
        const Footprint& f = prints[k];
        SDL_Rect box;
        if (!f.any || !SDL_IntersectRect(&f.box, &area, &box)) {
            planSkip_[k] = 1;
            continue;
        }
        planScratch_.assign(1, box);
        // Taken out: where the call itself paints nothing, then what the solid calls above paint
        // over, the largest first.
        const std::size_t limit = f.divisible ? kMaxPieces : kMaxLooked;
        const std::size_t covers = planCovered_.size() + std::size_t(f.clearCount);
        for (std::size_t c = 0; c < covers; ++c) {
            const std::size_t own = std::size_t(f.clearCount);
            const SDL_Rect& hole = c < own ? f.clear[c] : planCovered_[c - own];
            planNext_.clear();
            for (const SDL_Rect& piece : planScratch_) subtractRect(piece, hole, planNext_);
            if (planNext_.size() > limit) continue;
            planScratch_.swap(planNext_);
            if (planScratch_.empty()) break;
        }
        if (planScratch_.empty()) {
            planSkip_[k] = 1;  // painted over everywhere
        } else if (f.divisible) {
            // The pieces in its copied box apart from the rest.
            const std::size_t first = planPieces_.size();
            bool split = false;
            for (const SDL_Rect& piece : planScratch_) {
                SDL_Rect in;
                if (f.copied.w > 0 && SDL_IntersectRect(&piece, &f.copied, &in)) {
                    split = true;
                    planPieces_.push_back(in);
                    planCopied_.push_back(1);
                    planNext_.clear();
                    subtractRect(piece, in, planNext_);
                    planPieces_.insert(planPieces_.end(), planNext_.begin(), planNext_.end());
                    planCopied_.insert(planCopied_.end(), planNext_.size(), 0);
                } else {
                    planPieces_.push_back(piece);
                    planCopied_.push_back(0);
                }
            }
            if (split || !(planScratch_.size() == 1 && SDL_RectEquals(&planScratch_[0], &box))) {
                spans[k] = {first, planPieces_.size()};
            } else {
                planPieces_.resize(first);  // all of the area, drawn in one
                planCopied_.resize(first);
            }
        }
        SDL_Rect solid;
        if (f.solid.w > 0 && SDL_IntersectRect(&f.solid, &area, &solid)) {
            const auto size = [](const SDL_Rect& r) { return (long long)r.w * r.h; };
            planCovered_.insert(std::upper_bound(planCovered_.begin(), planCovered_.end(), solid,
                                                 [&](const SDL_Rect& a, const SDL_Rect& b) { return size(a) > size(b); }),
                                solid);
        }
    }
    // Pieces in the calls' own order, so they are drawn bottom up.
    std::vector<SDL_Rect> ordered;
    std::vector<char> copied;
    ordered.reserve(planPieces_.size());
    copied.reserve(planPieces_.size());
    for (std::size_t k = 0; k < n; ++k) {
        planFirst_[k] = ordered.size();
        const auto from = std::ptrdiff_t(spans[k].first), to = std::ptrdiff_t(spans[k].second);
        ordered.insert(ordered.end(), planPieces_.begin() + from, planPieces_.begin() + to);
        copied.insert(copied.end(), planCopied_.begin() + from, planCopied_.begin() + to);
    }
    planFirst_[n] = ordered.size();
    planPieces_.swap(ordered);
    planCopied_.swap(copied);
}

void SdlBackend::render(const DrawList& frame, const SDL_Rect* area, const std::vector<Footprint>* prints) {
    SDL_Color c = toSdlColor(frame.clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // Under a backdrop that covers the window with opaque pixels the clear colour never shows,
    // and in software clearing is a pass over every pixel of the window.
    const bool covered = !frame.calls.empty() && coversWindow(frame.calls.front());
    if (area) {
        SDL_RenderSetClipRect(renderer_, area);
        if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    } else {
        if (!covered) SDL_RenderClear(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // In software every pixel drawn costs: a call is drawn only where it shows.
    const SizeI window = screenSize();
    const SDL_Rect whole{0, 0, window.w, window.h};
    const bool plan = partial_ && occlusion_ && prints && prints->size() == frame.calls.size();
    if (plan) planVisible(*prints, area ? *area : whole);
    ClipBox current;
    bool first = true;
    SDL_Rect clipRect{};
    for (std::size_t i = 0; i < frame.calls.size(); ++i) {
        const DrawCall& call = frame.calls[i];
        if (area && !(*prints)[i].any) continue;
        if (area && !SDL_HasIntersection(&(*prints)[i].box, area)) continue;
        if (plan && planSkip_[i]) continue;
        const ClipBox& clip = std::visit([](const auto& d) -> const ClipBox& { return d.clip; }, call);
        if (clip != current || first) {
            current = clip;
            first = false;
            if (clip) {
                clipRect = coveringPixels(*clip);
                if (area) {
                    SDL_Rect both{};
                    if (!SDL_IntersectRect(&clipRect, area, &both)) both = SDL_Rect{area->x, area->y, 0, 0};
                    SDL_RenderSetClipRect(renderer_, &both);
                } else {
                    SDL_RenderSetClipRect(renderer_, &clipRect);
                }
            } else {
                SDL_RenderSetClipRect(renderer_, area);
            }
        }
        if (clip && (clip->w <= 0.f || clip->h <= 0.f)) continue;  // cut away entirely
        auto draw = [&](bool copied = false) {
            if (auto* s = std::get_if<SpriteDraw>(&call)) renderSprite(*s, clip ? &clipRect : nullptr, copied);
            else if (auto* f = std::get_if<FillDraw>(&call)) renderFill(*f);
            else if (auto* t = std::get_if<TextDraw>(&call)) texts_->draw(*t);
        };
        const std::size_t from = plan ? planFirst_[i] : 0, to = plan ? planFirst_[i + 1] : 0;
        if (from == to) {
            draw();
            continue;
        }
        for (std::size_t k = from; k < to; ++k) {
            SDL_Rect piece = planPieces_[k];
            if (clip && !SDL_IntersectRect(&piece, &clipRect, &piece)) continue;
            SDL_RenderSetClipRect(renderer_, &piece);
            draw(planCopied_[k] != 0);
        }
        first = true;  // the next call sets its own clip again
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::optional<DamageRegion> SdlBackend::changedRegion() {
    if (!partial_ || !hasFrame_ || mustRedraw_ || !(drawing_.clear == shown_.clear) ||
        shownPrints_.size() != shown_.calls.size())
        return std::nullopt;
    const SizeI window = screenSize();
    DamageRegion damage(SDL_Rect{0, 0, window.w, window.h});
    const CallChanges changes = changedCalls(shown_, drawing_);
    for (std::size_t i = 0; i < shown_.calls.size(); ++i)
        if (changes.before[i] && shownPrints_[i].any) damage.add(shownPrints_[i].box);
    for (std::size_t i = 0; i < drawing_.calls.size(); ++i)
        if (changes.after[i] && drawingPrints_[i].any) damage.add(drawingPrints_[i].box);
    // A stretched call is drawn whole or not at all: the region grows round any it cuts.
    for (bool grown = true; grown && !damage.empty();) {
        grown = false;
        for (const Footprint& f : drawingPrints_)
            if (f.any && !f.exact && damage.meets(f.box) && !damage.holds(f.box)) grown = damage.add(f.box);
    }
    // Most of the window changed: drawing it whole is as cheap.
    if (damage.area() * 10 > (long long)window.w * window.h * 7) return std::nullopt;
    return damage;
}

void SdlBackend::prepareSprites(const std::vector<std::string>& sprites, float w, float h) {
    for (const std::string& s : sprites) sprites_->prepare(s, w, h);
}

void SdlBackend::addWanted(const SpriteDraw& s, std::vector<SpriteCache::Wanted>& wanted) const {
    if (s.color.a <= 0.f) return;
    const SDL_Rect ownClip = s.clip ? coveringPixels(*s.clip) : SDL_Rect{};
    SpriteCache::Wanted want{&s.sprite, s.dst.w, s.dst.h, false, false};
    want.fits = copiedPlainly(s, s.clip ? &ownClip : nullptr, &want.wholeWindow);
    wanted.push_back(want);
}

void SdlBackend::prepareAhead(const std::vector<SpriteDraw>& draws) {
    std::vector<SpriteCache::Wanted> wanted;
    for (const SpriteDraw& s : draws) addWanted(s, wanted);
    sprites_->prepareAhead(wanted);
}

void SdlBackend::endFrame() {
    sprites_->collectAhead();  // pictures made ahead for a screen to come, once done
    // An idle screen shows the same frame again and again; the window keeps showing it.
    if (hasFrame_ && !mustRedraw_ && sameFrame(drawing_, shown_)) {
        ++unchanged_;
        sprites_->takeInPrepared(false);
        return;
    }
    // The pictures not made yet are made at once, each on a thread of its own.
    std::vector<SpriteCache::Wanted> wanted;
    for (const DrawCall& call : drawing_.calls)
        if (const auto* s = std::get_if<SpriteDraw>(&call)) addWanted(*s, wanted);
    sprites_->makeReady(wanted);
    // Where each call draws, its pictures made first (a stretched copy is drawn to on its own).
    drawingPrints_.clear();
    drawingPrints_.reserve(drawing_.calls.size());
    for (const DrawCall& call : drawing_.calls) drawingPrints_.push_back(footprint(call));
    const std::optional<DamageRegion> damage = changedRegion();
    if (damage && damage->empty()) {
        ++unchanged_;  // the same pixels, drawn by other calls
    } else {
        if (damage) {
            for (const SDL_Rect& r : damage->rects()) render(drawing_, &r, &drawingPrints_);
            ++drawnInPart_;
            pixelsInPart_ += damage->area();
        } else {
            render(drawing_, nullptr, &drawingPrints_);
        }
        SDL_RenderPresent(renderer_);
        ++presented_;
    }
    sprites_->endFrame();
    texts_->endFrame();
    std::swap(shown_, drawing_);
    std::swap(shownPrints_, drawingPrints_);
    hasFrame_ = true;
    mustRedraw_ = false;
    sprites_->takeInPrepared(true);  // after the frame's own pictures
}

Picture SdlBackend::capture(PixelRect r) {
    Picture pic;
    if (r.w <= 0 || r.h <= 0) return pic;
    pic.width = r.w;
    pic.height = r.h;
    pic.rgb.assign(static_cast<size_t>(r.w) * r.h * 3, 0);
    if (!hasFrame_) return pic;

    SizeI s = screenSize();
    // Bottom-left rectangle -> top-left rows, cut to the screen; the rest stays black.
    int top = s.h - (r.y + r.h);
    int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, s.w);
    int y0 = std::max(top, 0), y1 = std::min(top + r.h, s.h);
    if (x1 <= x0 || y1 <= y0) return pic;

    // Drawn again into the back buffer (not presented), the frame reads back the same on every
    // renderer; the next frame clears it anyway. Drawn in part, the window holds the frame as
    // the player sees it, which is what is read.
    if (!partial_) render(shown_);
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    // A rectangle inside the window (a whole-window shot is megabytes) is read straight into the
    // picture; one that stands out of it is read and then placed.
    if (area.w == r.w && area.h == r.h) {
        if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, pic.rgb.data(), r.w * 3) != 0) {
            logLine(std::string("Screen capture failed: ") + SDL_GetError());
            std::fill(pic.rgb.begin(), pic.rgb.end(), std::uint8_t{0});
        }
        return pic;
    }
    std::vector<std::uint8_t> rows(static_cast<size_t>(area.w) * area.h * 3);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, rows.data(), area.w * 3) != 0) {
        logLine(std::string("Screen capture failed: ") + SDL_GetError());
        return pic;
    }
    for (int y = 0; y < area.h; ++y)
        std::memcpy(pic.pixel(x0 - r.x, y0 - top + y), rows.data() + static_cast<size_t>(y) * area.w * 3,
                    static_cast<size_t>(area.w) * 3);
    return pic;
}

SizeI SdlBackend::spriteSize(const std::string& sprite) { return sprites_->naturalSize(sprite); }

bool SdlBackend::writePng(const Picture& picture, const std::string& path, std::string* error) {
    return platform::sdl::writePng(picture, path, error);
}

void SdlBackend::updateRuntimePicture(const std::string& name, const Picture* picture) {
    sprites_->setRuntimePicture(name, picture);
}

Vec2 SdlBackend::measureText(const std::vector<TextRun>& runs, const std::string& font, float sizePx) {
    return texts_->measure(runs, font, sizePx);
}

bool SdlBackend::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logLine("Web address refused: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine("Web address could not be opened: " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace platform::sdl
