#include "platform/sdl/sprite_cache.h"

#include "platform/render/runtime_picture.h"
#include "platform/sdl/asset_files.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

namespace platform::sdl {
namespace {

bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    if (s.size() < suf.size()) return false;
    return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

int quantise(float size) {
    int n = std::max(1, static_cast<int>(std::ceil(size - 0.01f)));
    // Fine steps for small icons, coarser ones for big pictures; never more than 1/16 larger.
    int step = n <= 64 ? 2 : n <= 256 ? 8 : n <= 1024 ? 32 : 64;
    n = (n + step - 1) / step * step;
    return std::min(n, 4096);
}

}  // namespace

bool allOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    // SVG rasters arrive as ARGB8888 already; only other formats need a copy to read.
    SurfacePtr converted;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return false;
        argb = converted.get();
    }
    // The pixels of a row ANDed together two at a time, without a branch per pixel (a backdrop
    // of a large window is millions of them): the row is opaque when every alpha bit stays set.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const Uint8*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch);
        std::uint64_t pairs = ~std::uint64_t{0};
        int x = 0;
        for (; x + 2 <= argb->w; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, row + std::size_t(x) * 4, 8);
            pairs &= two;
        }
        Uint32 last = 0xffffffffu;
        if (x < argb->w) std::memcpy(&last, row + std::size_t(x) * 4, 4);
        // Both halves are whole pixels, in whichever order the processor loads them.
        const Uint32 all = Uint32(pairs) & Uint32(pairs >> 32) & last;
        if ((all >> 24) != 0xff) return false;
    }
    return true;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetRoot, std::size_t capacity,
                         std::filesystem::path rasterFolder)
    : renderer_(renderer), root_(std::move(assetRoot)), textures_(capacity), store_(std::move(rasterFolder)) {
    store_.startRun();
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                SDL_RenderTargetSupported(renderer_);
}

SpriteCache::~SpriteCache() {
    finishAhead();
    {
        std::lock_guard lock(jobsMutex_);
        stopJobs_ = true;
        jobQueue_.clear();
    }
    jobsChanged_.notify_all();
    if (jobThread_.joinable()) jobThread_.join();
}

SizeI SpriteCache::rasterSize(float w, float h) { return {quantise(w), quantise(h)}; }

void SpriteCache::clear() {
    finishAhead();  // its pictures are of the textures going now
    {
        // Pictures asked for before go with the rest; one being made is left to its thread.
        std::lock_guard lock(jobsMutex_);
        jobQueue_.clear();
    }
    jobs_.clear();
    textures_.clear();
    made_.clear();
    madeFitted_.clear();
    dropFitted();
    sources_.clear();
    // The pictures stay registered; their textures are made again when next drawn.
    for (auto& [name, r] : runtime_) r.texture.reset();
}

void SpriteCache::setRuntimePicture(const std::string& name, const Picture* picture) {
    if (!picture) {
        runtime_.erase(name);
        return;
    }
    Runtime& r = runtime_[name];
    r.picture = picture;
    r.texture.reset();
    upload(name, r);
}

bool SpriteCache::upload(const std::string& name, Runtime& r) {
    const Picture& p = *r.picture;
    TexturePtr tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, p.width, p.height));
    if (!tex || SDL_UpdateTexture(tex.get(), nullptr, p.rgb.data(), p.width * 3) != 0) {
        logOnce("sprite-tex:" + name, "Runtime picture could not be uploaded: " + name + " (" + SDL_GetError() + ")");
        return false;
    }
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    r.texture = std::move(tex);
    return true;
}

SpriteTexture SpriteCache::runtimeTexture(const std::string& name) {
    auto it = runtime_.find(name);
    if (it == runtime_.end()) {
        logOnce("sprite:" + name, "Runtime picture not registered: " + name);
        return {};
    }
    if (!it->second.texture && !upload(name, it->second)) return {};
    return {it->second.texture.get(), true};  // RGB: every pixel opaque
}

SpriteCache::Source& SpriteCache::source(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    Source src;
    std::string path = assetPath(root_, name);
    src.svg = endsWith(name, ".svg");
    if (path.empty()) {
        logOnce("sprite:" + name, "Sprite name refused (outside the asset folder): " + name);
    } else if (!readFileBytes(path, &src.bytes) || src.bytes.empty()) {
        logOnce("sprite:" + name, "Sprite not found: " + path);
    } else {
        src.ok = true;
        if (src.svg) {
            src.contentKey = rasterContentKey(src.bytes);
            // The declared size is the natural one: no rasterising just to learn it.
            if (auto declared = svgDeclaredSize(src.bytes)) {
                src.natural = *declared;
                src.naturalKnown = true;
            }
        }
    }
    return sources_.emplace(name, std::move(src)).first->second;
}

SurfacePtr SpriteCache::rasterise(const std::string& name, const Source& src, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    if (!rw) return nullptr;
    SurfacePtr surface;
    if (src.svg) {
        ++rasterisations_;
        // A backdrop is rasterised in bands on several threads: it is the one full-window
        // picture, the first thing a new install draws, and every one of them is checked to come
        // out as it does in one piece. (Pictures with see-through edges come out a few levels
        // apart where strokes cross a band, so they stay whole.)
        if (w > 0 && h > 0 && name.rfind("art/backgrounds/", 0) == 0) {
            surface = rasteriseSvgInBands(src.bytes, w, h, svgBandsFor(w, h));
        }
        if (!surface) surface.reset(IMG_LoadSizedSVG_RW(rw, w, h));
        SDL_RWclose(rw);
    } else {
        surface.reset(IMG_Load_RW(rw, 1));
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        logOnce("sprite-bad:" + name, "Sprite could not be read: " + name + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    return surface;
}

std::optional<RasterStore::Raster> SpriteCache::svgRaster(const std::string& name, const Source& src, int w, int h,
                                                          bool fromStore) {
    if (fromStore)
        if (auto stored = store_.load(src.contentKey, w, h)) return stored;
    SurfacePtr surface = rasterise(name, src, w, h);
    if (!surface) return std::nullopt;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) return std::nullopt;
    }
    RasterStore::Raster r{std::move(surface), false};
    r.opaque = allOpaque(r.surface.get());
    return r;
}

TexturePtr SpriteCache::storedTexture(const Source& src, int w, int h, bool* opaque, SizeI* size, AlphaShape* shape) {
    // The software renderer's texture is a plain buffer that locking hands out as it is: the
    // stored raster is unpacked into it, never into a buffer of its own first.
    if (!software_) return nullptr;
    TexturePtr tex;
    bool locked = false;
    void* pixels = nullptr;
    int pitch = 0;
    const auto stored = store_.loadInto(src.contentKey, w, h, [&](int rw, int rh) -> RasterStore::Target {
        tex.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, rw, rh));
        if (!tex || SDL_LockTexture(tex.get(), nullptr, &pixels, &pitch) != 0) return {};
        locked = true;
        *size = {rw, rh};
        return {pixels, pitch};
    });
    if (stored && !*stored) *shape = alphaShape(pixels, size->w, size->h, pitch);
    if (locked) SDL_UnlockTexture(tex.get());
    if (!stored) return nullptr;
    *opaque = *stored;
    return tex;
}

SpriteTexture SpriteCache::texture(const std::string& name, float w, float h) {
    if (isRuntimePictureName(name)) return runtimeTexture(name);
    Source& src = source(name);
    if (!src.ok) return {};
    const Key key = keyFor(name, src, w, h);
    const SizeI size{key.w, key.h};
    if (Entry* found = textures_.find(key)) {
        found->lastFrame = frame_;
        return {found->texture.get(), found->opaque, shapeOf(*found)};
    }
    if (asked(key) && takeIn(key, true))
        if (Entry* found = textures_.find(key)) return {found->texture.get(), found->opaque, shapeOf(*found)};

    if (src.svg) {
        std::optional<RasterStore::Raster> raster;
        if (auto made = made_.find(key); made != made_.end()) {
            raster = std::move(made->second);
            made_.erase(made);
        } else {
            bool opaque = false;
            SizeI stored;
            ++madeForFrames_;  // read, or rasterised below
            AlphaShape shape;
            if (TexturePtr tex = storedTexture(src, size.w, size.h, &opaque, &stored, &shape))
                return keep(key, std::move(tex), opaque, std::size_t(stored.w) * stored.h * 4, shape);
            raster = svgRaster(name, src, size.w, size.h, !software_);
        }
        if (!raster) {
            src.ok = false;
            return {};
        }
        SpriteTexture kept = keep(key, name, raster->surface.get(), raster->opaque);
        // A new raster is packed and written on the store's own thread, which frees it when done.
        if (!raster->stored)
            store_.saveLater(src.contentKey, size.w, size.h, std::move(raster->surface), raster->opaque);
        return kept;
    }
    SurfacePtr surface = rasterise(name, src, 0, 0);
    if (!surface) {
        src.ok = false;
        return {};
    }
    if (!src.naturalKnown) {
        src.natural = {surface->w, surface->h};
        src.naturalKnown = true;
    }
    return keep(key, name, surface.get(), allOpaque(surface.get()));
}

void SpriteCache::dropBackdropsNotIn(const std::vector<Wanted>& wanted) {
    if (std::none_of(wanted.begin(), wanted.end(), [](const Wanted& w) { return w.wholeWindow; })) return;
    std::erase_if(fitted_, [&](const auto& f) {
        if (!f.second.backdrop || !f.second.texture) return false;
        const bool drawn = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            return int(w.w) == f.first.w && int(w.h) == f.first.h && *w.name == f.first.name;
        });
        if (drawn) return false;
        --fittedCount_;
        return true;
    });
}

std::vector<SpriteCache::Job> SpriteCache::jobsFor(const std::vector<Wanted>& wanted) {
    std::vector<Job> jobs;
    std::size_t fitting = fittedCount_;
    for (const Wanted& want : wanted) {
        const std::string& name = *want.name;
        if (isRuntimePictureName(name) || want.w <= 0.f || want.h <= 0.f) continue;
        Source& src = source(name);
        if (!src.ok || !src.svg || ready(name, want.w, want.h)) continue;
        // Being prepared already: its draw waits for that.
        if (asked(Key{name, int(want.w), int(want.h)})) continue;
        Key key = keyFor(name, src, want.w, want.h);
        if (asked(key)) continue;
        if (made_.count(key) || madeFitted_.count(Key{name, int(want.w), int(want.h)}) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        Job job{std::move(key), &src, 0, 0, std::nullopt, nullptr, nullptr, 0, false};
        // As fitted() would: a picture that appears gets its copy of the drawn size at once.
        const int fw = int(want.w), fh = int(want.h);
        if (software_ && want.fits && fw > 0 && fh > 0 && fitting < kMaxFitted &&
            (want.wholeWindow || fitsAtOnce(name, fw, fh))) {
            job.fitW = fw;
            job.fitH = fh;
            ++fitting;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void SpriteCache::lockTargets(std::vector<Job>& jobs) {
    for (Job& job : jobs) {
        if (job.fitW == 0 || (job.key.w == job.fitW && job.key.h == job.fitH)) continue;
        job.fitted.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, job.fitW, job.fitH));
        if (job.fitted && SDL_LockTexture(job.fitted.get(), nullptr, &job.fitPixels, &job.fitPitch) != 0) job.fitPixels = nullptr;
        if (!job.fitPixels) job.fitted.reset();
    }
}

void SpriteCache::runJobs(std::vector<Job>& jobs, const std::function<void(std::size_t)>& finished,
                          const std::function<void()>& targets) {
    std::atomic<std::size_t> next{0};
    const auto make = [&targets](Job& job, SpriteCache& cache) {
        job.raster = cache.svgRaster(job.key.name, *job.src, job.key.w, job.key.h);
        SDL_Surface* raster = job.raster ? job.raster->surface.get() : nullptr;
        if (!raster || job.fitW == 0 || (raster->w == job.fitW && raster->h == job.fitH)) return;
        if (targets) targets();
        if (!job.fitPixels) return;
        // The very pixels the renderer's filtered stretch gives (stretchedCopy).
        SurfacePtr into(SDL_CreateRGBSurfaceWithFormatFrom(job.fitPixels, job.fitW, job.fitH, 32, job.fitPitch,
                                                           SDL_PIXELFORMAT_ARGB8888));
        job.fittedDone = into && SDL_SoftStretchLinear(raster, nullptr, into.get(), nullptr) == 0;
        if (job.fittedDone && !job.raster->opaque) job.fittedShape = alphaShape(into.get());
        // A raster read from the disk is needed no more once stretched: the copy is what is
        // drawn, and only a raster still to be stored is kept, for the store's writer.
        if (job.fittedDone && job.raster->stored) job.raster->surface.reset();
    };
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            make(jobs[i], *this);
            if (finished) finished(i);
        }
    };
    const std::size_t threads = std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> workers;
    try {
        for (std::size_t i = 1; i < threads; ++i) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // fewer threads to be had: those started and this one do the work
    }
    work();
    for (std::thread& t : workers) t.join();
}

void SpriteCache::takeJobs(std::vector<Job>& jobs) {
    for (Job& job : jobs) {
        if (job.fitPixels) SDL_UnlockTexture(job.fitted.get());
        job.fitPixels = nullptr;
        if (job.fittedDone)
            madeFitted_[Key{job.key.name, job.fitW, job.fitH}] =
                MadeFitted{std::move(job.fitted), job.raster->opaque, job.fittedShape};
        job.fitted.reset();  // a copy not made after all
        if (job.raster && job.raster->surface) made_.emplace(std::move(job.key), std::move(*job.raster));
        // a picture that could not be made is tried again where it is drawn, and marked there
    }
}

std::size_t SpriteCache::madeBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, raster] : made_)
        if (raster.surface) bytes += std::size_t(raster.surface->h) * std::size_t(raster.surface->pitch);
    return bytes;
}

void SpriteCache::makeReady(const std::vector<Wanted>& wanted) {
    dropBackdropsNotIn(wanted);
#ifdef __EMSCRIPTEN__
    (void)wanted;  // a page's worker threads must be made ahead: its pictures are made in turn
#else
    // Those of this frame's pictures being made ahead are waited for, not made again.
    collectAhead(&wanted);
    std::vector<Job> jobs = jobsFor(wanted);
    if (jobs.empty() || (jobs.size() < 2 && jobs.front().fitW == 0)) return;  // one picture is made where it is drawn
    madeForFrames_ += jobs.size();
    lockTargets(jobs);
    runJobs(jobs);
    takeJobs(jobs);
#endif
}

void SpriteCache::prepareAhead(const std::vector<Wanted>& wanted) {
#ifdef __EMSCRIPTEN__
    (void)wanted;  // no thread of the page's may be taken for it: the frame that draws them makes them
#else
    finishAhead();  // one lot at a time
    auto batch = std::make_unique<AheadBatch>();
    batch->jobs = jobsFor(wanted);
    if (batch->jobs.empty()) return;
    batch->state.assign(batch->jobs.size(), AheadBatch::Making);
    AheadBatch* b = batch.get();
    try {
        b->thread = std::thread([this, b] {
            runJobs(
                b->jobs,
                [b](std::size_t i) {
                    std::lock_guard lock(b->mutex);
                    b->state[i] = AheadBatch::Made;
                    b->changed.notify_all();
                },
                [b] {
                    std::unique_lock lock(b->mutex);
                    b->changed.wait(lock, [b] { return b->targets; });
                });
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the frame that draws them makes them
    }
    // The copies' textures are made while the pictures are rasterised, long before one is done.
    lockTargets(b->jobs);
    {
        std::lock_guard lock(b->mutex);
        b->targets = true;
        b->changed.notify_all();
    }
    ahead_ = std::move(batch);
#endif
}

void SpriteCache::finishAhead() {
    if (!ahead_) return;
    ahead_->thread.join();
    for (Job& job : ahead_->jobs)
        if (job.fitPixels && job.fitted) SDL_UnlockTexture(job.fitted.get());
    ahead_.reset();
}

void SpriteCache::collectAhead(const std::vector<Wanted>* needed) {
    if (!ahead_) return;
    AheadBatch& b = *ahead_;
    std::vector<std::size_t> ready;
    {
        std::unique_lock lock(b.mutex);
        const auto neededHere = [&](std::size_t i) {
            return needed && b.state[i] == AheadBatch::Making &&
                   std::any_of(needed->begin(), needed->end(), [&](const Wanted& w) { return *w.name == b.jobs[i].key.name; });
        };
        for (std::size_t i = 0; i < b.jobs.size(); ++i)
            if (neededHere(i)) b.changed.wait(lock, [&] { return b.state[i] != AheadBatch::Making; });
        for (std::size_t i = 0; i < b.jobs.size(); ++i) {
            if (b.state[i] != AheadBatch::Made) continue;
            b.state[i] = AheadBatch::Taken;
            ready.push_back(i);
        }
    }
    // Made textures now, to wait for the frame that draws them (which may be frames away).
    for (std::size_t i : ready) {
        Job& job = b.jobs[i];
        if (!job.raster) continue;
        const std::string name = job.key.name;
        const Key key = job.key;
        const int fitW = job.fitW, fitH = job.fitH;
        std::vector<Job> one;
        one.push_back(std::move(job));
        job.fitPixels = nullptr;  // unlocked by takeJobs
        takeJobs(one);
        if (fitW > 0 && takeMadeFitted(name, fitW, fitH, key)) {
            ++madeAhead_;
            continue;
        }
        auto made = made_.find(key);
        if (made == made_.end()) continue;
        RasterStore::Raster raster = std::move(made->second);
        made_.erase(made);
        if (keep(key, name, raster.surface.get(), raster.opaque)) ++madeAhead_;
        if (!raster.stored) store_.saveLater(source(name).contentKey, key.w, key.h, std::move(raster.surface), raster.opaque);
    }
    if (std::all_of(b.state.begin(), b.state.end(), [](auto s) { return s == AheadBatch::Taken; })) finishAhead();
}

bool SpriteCache::fitsAtOnce(const std::string& name, int fw, int fh) const {
    return std::none_of(fitted_.begin(), fitted_.end(), [&](const auto& other) {
        return other.first.name == name && (other.first.w != fw || other.first.h != fh) &&
               other.second.lastFrame + 1 >= frame_;  // drawn at another size just now
    });
}

bool SpriteCache::takeMadeFitted(const std::string& name, int fw, int fh, const Key& rasterKey) {
    const auto it = madeFitted_.find(Key{name, fw, fh});
    if (it == madeFitted_.end()) return false;
    MadeFitted made = std::move(it->second);
    madeFitted_.erase(it);
    TexturePtr tex = std::move(made.texture);
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    Fitted& f = fitted_[Key{name, fw, fh}];
    f.texture = std::move(tex);
    f.opaque = made.opaque;
    f.shape = made.shape;
    f.bytes = std::size_t(fw) * fh * 4;
    f.lastFrame = frame_;
    f.streak = 1;
    ++fittedCount_;
    ++fittedAhead_;
    // The copy is what is drawn: its raster is not made a texture, only stored.
    const Source& src = source(name);
    if (auto raster = made_.find(rasterKey); raster != made_.end()) {
        if (!raster->second.stored)
            store_.saveLater(src.contentKey, raster->first.w, raster->first.h, std::move(raster->second.surface),
                             raster->second.opaque);
        made_.erase(raster);
    }
    return true;
}

void SpriteCache::storeMade() {
    for (auto& [key, raster] : made_) {
        if (raster.stored || !raster.surface) continue;
        const Source& src = source(key.name);
        store_.saveLater(src.contentKey, key.w, key.h, std::move(raster.surface), raster.opaque);
    }
    made_.clear();
    madeFitted_.clear();
}

SpriteTexture SpriteCache::keep(const Key& key, const std::string& name, SDL_Surface* surface, bool opaque) {
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!tex) {
        logOnce("sprite-tex:" + name, "Sprite texture failed: " + name + " (" + SDL_GetError() + ")");
        return {};
    }
    // Rasters arrive as ARGB8888; a picture of another format (a PNG) goes without a shape.
    const AlphaShape shape =
        !opaque && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? alphaShape(surface) : AlphaShape{};
    return keep(key, std::move(tex), opaque, std::size_t(surface->w) * surface->h * 4, shape);
}

SpriteTexture SpriteCache::keep(const Key& key, TexturePtr tex, bool opaque, std::size_t bytes, const AlphaShape& shape) {
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    ++texturesMade_;
    Entry& e = textures_.put(key, Entry{std::move(tex), opaque, shape, bytes, frame_});
    return {e.texture.get(), e.opaque, shapeOf(e)};
}

SpriteCache::Key SpriteCache::keyFor(const std::string& name, const Source& src, float w, float h) const {
    const SizeI size = src.svg ? rasterSize(w, h) : SizeI{0, 0};
    return Key{name, size.w, size.h};
}

bool SpriteCache::ready(const std::string& name, float w, float h) {
    if (isRuntimePictureName(name)) return true;
    Source& src = source(name);
    if (!src.ok) return true;  // nothing to make
    if (auto it = fitted_.find(Key{name, int(w), int(h)}); it != fitted_.end() && it->second.texture) return true;
    if (madeFitted_.count(Key{name, int(w), int(h)})) return true;
    return textures_.find(keyFor(name, src, w, h)) != nullptr;
}

std::size_t SpriteCache::textureBytes() const {
    std::size_t bytes = 0;
    textures_.forEach([&](const Entry& e) { bytes += e.bytes; });
    for (const auto& [key, f] : fitted_) bytes += f.bytes;
    return bytes;
}

void SpriteCache::dropFitted() {
    fitted_.clear();
    fittedCount_ = 0;
}

TexturePtr SpriteCache::stretchedCopy(SDL_Texture* shared, int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(shared, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    // Copied without blending into a texture of the raster's own format, the raster goes through
    // the same filtered stretch that drawing it at this size does.
    TexturePtr copy(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetTextureBlendMode(shared, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(shared, 255, 255, 255);
    SDL_SetTextureAlphaMod(shared, 255);
    bool ok = SDL_SetRenderTarget(renderer_, copy.get()) == 0 && SDL_RenderCopy(renderer_, shared, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

SpriteTexture SpriteCache::fitted(const std::string& name, float w, float h, bool steadyAtOnce) {
    if (!software_ || isRuntimePictureName(name)) return texture(name, w, h);
    // The software renderer draws into whole pixels, cutting the box's size down.
    const int fw = int(w), fh = int(h);
    auto steady = [&](Fitted& f) {
        if (f.lastFrame != frame_) {
            f.streak = f.lastFrame + 1 == frame_ ? f.streak + 1 : 1;
            f.lastFrame = frame_;
        }
    };
    if (fw > 0 && fh > 0) {
        const Key key{name, fw, fh};
        if (asked(key)) takeIn(key, true);
        if (auto it = fitted_.find(key); it != fitted_.end() && it->second.texture) {
            steady(it->second);
            it->second.backdrop = it->second.backdrop || steadyAtOnce;
            return {it->second.texture.get(), it->second.opaque, shapeOf(it->second)};
        }
        if (madeFitted_.count(Key{name, fw, fh}) && takeMadeFitted(name, fw, fh, keyFor(name, source(name), w, h))) {
            Fitted& f = fitted_[Key{name, fw, fh}];
            f.backdrop = steadyAtOnce;
            return {f.texture.get(), f.opaque};
        }
    }
    const std::size_t madeBefore = texturesMade_;
    SpriteTexture shared = texture(name, w, h);
    if (!shared) return shared;
    // A picture whose raster had to be made (read or rasterised) for this very draw is one that
    // appears, rather than one that animates in size: it is stretched into its copy at once, not
    // stretched on every frame until it has kept its size for a few.
    const bool appears = texturesMade_ != madeBefore && fitsAtOnce(name, fw, fh);
    int tw = 0, th = 0;
    if (fw <= 0 || fh <= 0 || SDL_QueryTexture(shared.texture, nullptr, nullptr, &tw, &th) != 0 || (tw == fw && th == fh))
        return shared;
    Fitted& f = fitted_[Key{name, fw, fh}];
    steady(f);
    f.backdrop = f.backdrop || steadyAtOnce;
    if (!f.texture && (steadyAtOnce || appears || f.streak >= kSteadyFrames) && fittedCount_ < kMaxFitted) {
        f.texture = stretchedCopy(shared.texture, fw, fh);
        ++copiesStretched_;
        f.opaque = shared.opaque;
        f.shape = shared.shape ? stretchedShape(*shared.shape, tw, th, fw, fh) : AlphaShape{};
        f.bytes = std::size_t(fw) * fh * 4;
        if (f.texture) {
            ++fittedCount_;
            // The copy is what is drawn from now on: the raster it came from goes. Should a picture
            // that appeared go on to change size, its raster is made again once, and then kept.
            textures_.erase(keyFor(name, source(name), w, h));
        }
    }
    if (!f.texture) return shared;
    return {f.texture.get(), f.opaque, shapeOf(f)};
}

void SpriteCache::endFrame() {
    storeMade();  // made for a frame that did not draw them after all
    ++frame_;
    if (frame_ % 30 != 0) return;
    std::erase_if(fitted_, [&](const auto& f) {
        const bool old = f.second.lastFrame + kKeepFrames < frame_;
        if (old && f.second.texture) --fittedCount_;
        return old;
    });
    textures_.eraseIf([&](const Entry& e) { return e.lastFrame + kKeepFrames < frame_; });
}

void SpriteCache::prepare(const std::string& name, float w, float h) {
    if (isRuntimePictureName(name) || w <= 0.f || h <= 0.f) return;
    Source& src = source(name);
    if (!src.ok || !src.svg) return;
    const Key raster = keyFor(name, src, w, h);
    // In software the picture is drawn from its copy of the drawn size (whole pixels, as
    // `fitted` cuts them); elsewhere from its raster.
    const bool stretch = software_ && int(w) > 0 && int(h) > 0;
    const Key key = stretch ? Key{name, int(w), int(h)} : raster;
    if (stretch) {
        if (auto it = fitted_.find(key); it != fitted_.end() && it->second.texture) {
            it->second.lastFrame = frame_;  // about to be drawn: not given back first
            return;
        }
        if (fittedCount_ >= kMaxFitted) return;
    } else if (Entry* e = textures_.find(key)) {
        e->lastFrame = frame_;
        return;
    }
    if (asked(key)) return;
    auto job = std::make_shared<Asked>();
    job->key = key;
    job->source = src;
    job->rasterW = raster.w;
    job->rasterH = raster.h;
    job->stretch = stretch;
    jobs_.emplace(key, job);
#ifdef __EMSCRIPTEN__
    inline_ = true;  // a page's worker threads must be made ahead
#endif
    std::lock_guard lock(jobsMutex_);
    jobQueue_.push_back(std::move(job));
    if (!inline_ && !jobThread_.joinable()) {
        try {
            jobThread_ = std::thread([this] { prepareLoop(); });
        } catch (const std::system_error&) {
            inline_ = true;  // no thread to be had: made one a frame on this one
        }
    }
    jobsChanged_.notify_all();
}

void SpriteCache::makeAsked(Asked& job) {
    // Read from the disk, or rasterised and stored here, off the drawing thread.
    std::optional<RasterStore::Raster> raster = svgRaster(job.key.name, job.source, job.rasterW, job.rasterH);
    if (raster && !raster->stored)
        store_.save(job.source.contentKey, job.rasterW, job.rasterH, raster->surface.get(), raster->opaque);
    const bool opaque = raster && raster->opaque;
    SurfacePtr made;
    AlphaShape shape;
    if (raster && job.stretch) {
        // The stretch a copy onto a render target of the drawn size gives, pixel for pixel: the
        // software renderer stretches a raster copied without blending in just this way.
        made.reset(SDL_CreateRGBSurfaceWithFormat(0, job.key.w, job.key.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (made && SDL_SoftStretchLinear(raster->surface.get(), nullptr, made.get(), nullptr) != 0) made.reset();
    } else if (raster) {
        made = std::move(raster->surface);
    }
    raster.reset();  // the raster a copy came from goes at once
    if (made && !opaque) shape = alphaShape(made.get());
    std::lock_guard lock(jobsMutex_);
    job.made = std::move(made);
    job.opaque = opaque;
    job.shape = shape;
    job.done = true;
}

void SpriteCache::prepareLoop() {
    std::unique_lock lock(jobsMutex_);
    for (;;) {
        jobsChanged_.wait(lock, [&] { return stopJobs_ || !jobQueue_.empty(); });
        if (stopJobs_) return;
        std::shared_ptr<Asked> job = std::move(jobQueue_.front());
        jobQueue_.pop_front();
        jobRunning_ = true;
        lock.unlock();
        makeAsked(*job);
        ++prepared_;
        lock.lock();
        jobRunning_ = false;
        jobsChanged_.notify_all();
    }
}

void SpriteCache::finishPreparing() {
    if (inline_) {
        for (;;) {
            std::shared_ptr<Asked> job;
            {
                std::lock_guard lock(jobsMutex_);
                if (jobQueue_.empty()) return;
                job = std::move(jobQueue_.front());
                jobQueue_.pop_front();
            }
            makeAsked(*job);
            ++prepared_;
        }
    }
    std::unique_lock lock(jobsMutex_);
    jobsChanged_.wait(lock, [&] { return jobQueue_.empty() && !jobRunning_; });
}

bool SpriteCache::takeIn(const Key& key, bool wait) {
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return false;
    const std::shared_ptr<Asked> job = it->second;
    {
        std::unique_lock lock(jobsMutex_);
        if (!job->done && wait) {
            if (inline_ || std::find(jobQueue_.begin(), jobQueue_.end(), job) != jobQueue_.end()) {
                // Not begun: made here and now, as it would have been without asking.
                std::erase(jobQueue_, job);
                lock.unlock();
                makeAsked(*job);
                ++prepared_;
                lock.lock();
            } else {
                jobsChanged_.wait(lock, [&] { return job->done; });
            }
        }
        if (!job->done) return false;
    }
    jobs_.erase(it);
    install(*job);
    return true;
}

void SpriteCache::takeInPrepared(bool frameDrawn) {
    if (jobs_.empty()) return;
    if (inline_) {
        // One a frame, on this thread.
        std::shared_ptr<Asked> job;
        {
            std::lock_guard lock(jobsMutex_);
            if (!jobQueue_.empty()) {
                job = std::move(jobQueue_.front());
                jobQueue_.pop_front();
            }
        }
        if (job) {
            makeAsked(*job);
            ++prepared_;
        }
    }
    // Making a texture of megabytes takes a millisecond or two: one is taken in after a frame
    // that drew nothing, and a frame that draws a picture takes in its own.
    if (frameDrawn) return;
    std::shared_ptr<Asked> done;
    {
        std::lock_guard lock(jobsMutex_);
        for (const auto& [key, job] : jobs_)
            if (job->done) {
                done = job;
                break;
            }
    }
    if (!done) return;
    jobs_.erase(done->key);
    install(*done);
}

void SpriteCache::install(Asked& job) {
    SurfacePtr made = std::move(job.made);
    if (!made) return;  // made where it is drawn, and marked there if it cannot be
    if (!job.stretch) {
        TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, made.get()));
        if (tex) keep(job.key, std::move(tex), job.opaque, std::size_t(made->w) * std::size_t(made->h) * 4, job.shape);
        return;
    }
    Fitted& f = fitted_[job.key];
    if (f.texture || fittedCount_ >= kMaxFitted) return;
    TexturePtr tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, made->w, made->h));
    if (!tex || SDL_UpdateTexture(tex.get(), nullptr, made->pixels, made->pitch) != 0) return;
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    f.texture = std::move(tex);
    f.opaque = job.opaque;
    f.shape = job.shape;
    f.bytes = std::size_t(made->w) * std::size_t(made->h) * 4;
    f.lastFrame = frame_;
    ++fittedCount_;
    textures_.erase(Key{job.key.name, job.rasterW, job.rasterH});  // one copy of a picture is enough
}

SizeI SpriteCache::naturalSize(const std::string& name) {
    if (isRuntimePictureName(name)) {
        auto it = runtime_.find(name);
        if (it == runtime_.end()) return {0, 0};
        return {it->second.picture->width, it->second.picture->height};
    }
    Source& src = source(name);
    if (!src.ok) return {0, 0};
    if (src.naturalKnown) return src.natural;
    // With no size asked for, an SVG is rasterised at its own width and height.
    SurfacePtr surface = rasterise(name, src, 0, 0);
    if (!surface) {
        src.ok = false;
        return {0, 0};
    }
    src.natural = {surface->w, surface->h};
    src.naturalKnown = true;
    return src.natural;
}

}  // namespace platform::sdl
