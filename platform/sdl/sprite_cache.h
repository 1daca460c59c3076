// Sprite textures by asset name. SVG artwork is rasterised at the size it is drawn, so it stays
// crisp on any window; PNG artwork is loaded once. Rasters are kept in an LRU cache by (name,
// pixel size), and SVG rasters also on disk (raster_store.h) when a folder is given, so the next
// start reads them instead of rasterising. Pictures made at run time ("runtime:..." names) are uploaded once when they are
// registered and kept until they are released; they never come from a file.
#pragma once

#include "platform/render/backend.h"
#include "platform/sdl/alpha_shape.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/sdl_handles.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// A sprite's texture, and whether every one of its pixels is opaque: such a sprite drawn
// without rotation or transparency is copied rather than blended, which the software renderer
// does several times faster (full-window backgrounds).
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    // Of a picture not opaque everywhere: where it is (in the texture's pixels); valid until the
    // cache is next asked for a picture. Null when it has none.
    const AlphaShape* shape = nullptr;
    explicit operator bool() const { return texture != nullptr; }
};

// Whether every pixel of `surface` is opaque (any format; one without alpha always is).
bool allOpaque(SDL_Surface* surface);

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string assetRoot, std::size_t capacity = 384,
                std::filesystem::path rasterFolder = {});
    // Pictures still being prepared are dropped; the one being made is finished first.
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw sprite `name` into a box of `w`×`h` pixels; nullptr when the sprite is
    // missing or damaged (logged once per name).
    SpriteTexture texture(const std::string& name, float w, float h);

    // The texture to copy sprite `name` into a box of `w`×`h` pixels, unturned and unflipped. On a
    // renderer that draws in software, stretching a raster costs a whole pass with filtering on
    // every frame, so a picture that keeps being drawn at one size for a few frames running, or
    // one that appears (its raster made for this draw), gets a copy stretched once to that size
    // (in whole pixels, as the renderer draws it). The copy
    // holds the very pixels the stretch would give, so the picture looks the same; a picture
    // that animates in size keeps using its shared raster. A picture steady from its first frame
    // (a backdrop covering the window) gets its copy at once: the first frames of a screen, a
    // start's above all, then copy it plainly instead of stretching it whole again and again.
    SpriteTexture fitted(const std::string& name, float w, float h, bool steadyAtOnce = false);
    // Ends a drawn frame: textures not drawn for a while (those of screens no longer open) are
    // dropped.
    void endFrame();
    // Whether sprite `name` is ready to be drawn into a box of `w`×`h` pixels without a
    // rasterising or a read.
    bool ready(const std::string& name, float w, float h);

    // A picture a frame is about to draw, the box it is drawn into, and whether it is drawn
    // through fitted() (unturned, unflipped, uncut) and over the whole window.
    struct Wanted {
        const std::string* name;
        float w = 0.f, h = 0.f;
        bool fits = false;
        bool wholeWindow = false;
    };
    // Makes the SVG rasters of `wanted` not made yet, reading or rasterising them on several
    // threads at once: a screen's first frame, which needs a dozen pictures, waits for the
    // slowest instead of for all in turn. A picture that fitted() would stretch into its copy of
    // the drawn size at once is stretched there too, on the thread that made it. The textures are
    // made when the pictures are drawn; the rasters made are packed and written on the raster
    // store's own thread after that, so the frame does not wait for them.
    void makeReady(const std::vector<Wanted>& wanted);
    // Of the copies fitted() drew, those stretched on makeReady's threads.
    std::size_t fittedAhead() const { return fittedAhead_; }
    // The bytes of the rasters makeReady made and holds until they are drawn (beside the copies
    // it stretched, which are textures already).
    std::size_t madeBytes() const;

    // Makes the SVG rasters of `wanted` (the pictures of a screen about to open) on threads of
    // their own while frames go on, as makeReady makes a frame's; each becomes a texture (or
    // its copy of the drawn size) on the first frame that finds it done, and a frame that draws
    // one of them first waits for them. Where no thread can be had (a page), nothing is made
    // ahead: the frame that draws them makes them.
    void prepareAhead(const std::vector<Wanted>& wanted);
    // Takes in what prepareAhead made that is done, first waiting for those of the pictures
    // `needed` (a frame's) that are being made.
    void collectAhead(const std::vector<Wanted>* needed = nullptr);
    // Pictures prepareAhead made into textures, and pictures read or rasterised for a frame
    // being drawn (by makeReady or where drawn).
    std::size_t madeAhead() const { return madeAhead_; }
    std::size_t madeForFrames() const { return madeForFrames_; }

    // A picture about to be drawn into a box of `w`×`h` pixels, copied plainly (a won line before
    // its turn, the icons the reels stop on): its raster is read or rasterised and, on a renderer
    // that draws in software, stretched into the copy that `fitted` draws that box with, on a
    // thread of the cache's own. The frame that first draws it then only takes the copy in; one
    // drawn before its thread is done waits for it rather than making it a second time. A
    // picture made already, missing, or not an SVG is passed over. (In a browser page, whose
    // threads must be made ahead, the pictures are made one a frame instead, at the end of it.)
    void prepare(const std::string& name, float w, float h);
    // The end of a frame: a picture the thread has made is taken in (made a texture of) after a
    // frame that drew nothing, and in a browser page the next picture is made. The window calls
    // it after every frame.
    void takeInPrepared(bool frameDrawn);
    // Waits until the thread has made every picture asked for (tests: the next frame that draws
    // nothing, or that draws one, takes it in).
    void finishPreparing();
    // Pictures asked for and not yet taken in by a draw.
    std::size_t preparing() const { return jobs_.size(); }
    // Pictures the preparing thread has made, and copies the renderer stretched while drawing.
    std::size_t prepared() const { return prepared_; }
    std::size_t copiesStretched() const { return copiesStretched_; }

    // The sprite's own size in pixels; {0,0} when it cannot be read.
    SizeI naturalSize(const std::string& name);

    // The raster size used for a drawn size: sizes close together share one raster, so a
    // sprite that is scaled in an animation is not rasterised anew on every frame.
    static SizeI rasterSize(float w, float h);

    // A runtime picture registered (uploaded into a texture) or, with nullptr, released. The
    // picture stays valid until it is released, so a lost texture can be made again.
    void setRuntimePicture(const std::string& name, const Picture* picture);
    std::size_t runtimeTextures() const { return runtime_.size(); }

    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t fittedTextures() const { return fittedCount_; }
    // The pixels the sprite textures hold, in bytes (runtime pictures left out).
    std::size_t textureBytes() const;
    // The stretched copies are render targets, whose pixels a renderer may lose on its own.
    void dropFitted();
    // Counts SVG rasterisations, so tests and benchmarks can see the cache at work.
    std::size_t rasterisations() const { return rasterisations_; }
    const RasterStore& rasterStore() const { return store_; }
    RasterStore& rasterStore() { return store_; }
    void clear();

private:
    struct Source {
        bool ok = false;
        bool svg = false;
        std::vector<unsigned char> bytes;
        SizeI natural;
        bool naturalKnown = false;
        std::uint64_t contentKey = 0;  // SVG: the key of its rasters on disk
    };
    struct Key {
        std::string name;
        int w = 0, h = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (std::size_t(k.w) * 73856093u) ^
                   (std::size_t(k.h) * 19349663u);
        }
    };

    struct Runtime {
        const Picture* picture = nullptr;
        TexturePtr texture;  // null until uploaded, and again after the device lost it
    };
    SpriteTexture runtimeTexture(const std::string& name);
    bool upload(const std::string& name, Runtime& r);

    Source& source(const std::string& name);
    // Puts a texture of `surface` in the cache under `key`.
    SpriteTexture keep(const Key& key, const std::string& name, SDL_Surface* surface, bool opaque);
    SpriteTexture keep(const Key& key, TexturePtr texture, bool opaque, std::size_t bytes, const AlphaShape& shape = {});
    // A texture holding the stored raster of an SVG at w x h, read straight into it; null when
    // none is stored (or it is refused), or on a renderer whose textures are not plain buffers.
    TexturePtr storedTexture(const Source& src, int w, int h, bool* opaque, SizeI* size, AlphaShape* shape);
    // The picture's raster, nullptr when it cannot be read (logged once); safe on any thread.
    SurfacePtr rasterise(const std::string& name, const Source& src, int w, int h);
    // An SVG's raster at w x h in ARGB8888: from the disk store (unless told not to look there),
    // or rasterised, which the caller then stores; safe on any thread.
    std::optional<RasterStore::Raster> svgRaster(const std::string& name, const Source& src, int w, int h,
                                                 bool fromStore = true);

    // A copy stretched to the size a picture keeps being drawn at, once it has been drawn at that
    // size in kSteadyFrames frames running, or at once when its raster was made for the draw;
    // dropped when not drawn in kKeepFrames frames. The raster it was stretched from is dropped
    // then (one copy of a picture is enough), and so is any texture not drawn in kKeepFrames frames.
    static constexpr int kSteadyFrames = 3;
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kMaxFitted = 128;
    struct Fitted {
        TexturePtr texture;
        bool backdrop = false;  // drawn over the whole window: a screen's backdrop
        std::size_t bytes = 0;
        bool opaque = false;
        AlphaShape shape;
        std::uint64_t lastFrame = 0;
        int streak = 0;
    };
    TexturePtr stretchedCopy(SDL_Texture* shared, int w, int h);

    // A picture asked for by prepare: what it becomes (the copy of the drawn size in software,
    // else the raster) and what the thread needs to make it, copied so that it reads nothing of
    // the cache's own; `done` and what it made are set under jobsMutex_.
    struct Asked {
        Key key;
        Source source;
        int rasterW = 0, rasterH = 0;
        bool stretch = false;
        bool done = false;
        SurfacePtr made;  // null when it could not be made: drawn as if never asked for
        bool opaque = false;
        AlphaShape shape;
    };
    void makeAsked(Asked& job);  // on the preparing thread
    void prepareLoop();
    // Takes a made picture in as a texture, or waits for it first; false when it has none.
    bool takeIn(const Key& key, bool wait);
    void install(Asked& job);
    // The job making `key`, when one was asked for and not taken in.
    bool asked(const Key& key) const { return jobs_.count(key) != 0; }
    std::unordered_map<Key, std::shared_ptr<Asked>, KeyHash> jobs_;  // the drawing thread's own
    mutable std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<std::shared_ptr<Asked>> jobQueue_;  // for the thread, under jobsMutex_
    bool jobRunning_ = false;                    // under jobsMutex_
    bool stopJobs_ = false;                      // under jobsMutex_
    bool inline_ = false;  // no thread to be had: the jobs are made at the end of each frame
    std::thread jobThread_;
    std::atomic<std::size_t> prepared_{0};
    std::size_t copiesStretched_ = 0;

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::uint64_t frame_ = 1;
    std::unordered_map<Key, Fitted, KeyHash> fitted_;
    std::size_t fittedCount_ = 0;  // of fitted_ with a texture
    std::string root_;
    std::unordered_map<std::string, Source> sources_;
    struct Entry {
        TexturePtr texture;
        bool opaque = false;
        AlphaShape shape;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    Key keyFor(const std::string& name, const Source& src, float w, float h) const;
    template <typename Kept>
    static const AlphaShape* shapeOf(const Kept& kept) { return kept.shape.any() ? &kept.shape : nullptr; }
    LruCache<Key, Entry, KeyHash> textures_;
    std::atomic<std::size_t> rasterisations_{0};
    // Rasters makeReady made for the frame being drawn, taken when drawn, and the copies it
    // stretched to the drawn size (keyed by that size).
    std::unordered_map<Key, RasterStore::Raster, KeyHash> made_;
    struct MadeFitted {
        TexturePtr texture;
        bool opaque = false;
        AlphaShape shape;
    };
    std::unordered_map<Key, MadeFitted, KeyHash> madeFitted_;
    std::size_t fittedAhead_ = 0;
    // The copy makeReady stretched for `name` at fw x fh, now a texture (its raster, made under
    // `rasterKey`, stored); false when there is none.
    bool takeMadeFitted(const std::string& name, int fw, int fh, const Key& rasterKey);
    // A picture to read or rasterise (and stretch to fitW x fitH) off the drawing thread.
    struct Job {
        Key key;
        Source* src = nullptr;
        int fitW = 0, fitH = 0;  // the size of the copy to stretch it into, when one is made at once
        std::optional<RasterStore::Raster> raster;
        TexturePtr fitted;  // that copy, stretched straight into the texture's own pixels
        void* fitPixels = nullptr;
        int fitPitch = 0;
        bool fittedDone = false;
        AlphaShape fittedShape;  // of that copy, found on the thread that stretched it
    };
    // The copies' textures, made and locked on the drawing thread for the jobs to stretch into:
    // the software renderer's texture is a plain buffer, so a copy is never held twice (once
    // made, once uploaded). A raster of the drawn size already needs no copy.
    void lockTargets(std::vector<Job>& jobs);
    // The pictures of `wanted` not made nor being made.
    std::vector<Job> jobsFor(const std::vector<Wanted>& wanted);
    // Makes them on up to eight threads, the calling one among them; safe off the drawing thread.
    // `finished` is told of each job done, on the thread that did it; `targets`, when given,
    // waits until lockTargets has made the copies' textures.
    void runJobs(std::vector<Job>& jobs, const std::function<void(std::size_t)>& finished = {},
                 const std::function<void()>& targets = {});
    // Hands what they made to the frame being drawn.
    void takeJobs(std::vector<Job>& jobs);
    struct AheadBatch {
        enum State { Making, Made, Taken };
        std::vector<Job> jobs;
        std::vector<State> state;  // under the mutex
        bool targets = false;      // lockTargets done, under the mutex
        std::mutex mutex;
        std::condition_variable changed;
        std::thread thread;
    };
    std::unique_ptr<AheadBatch> ahead_;
    // Waits for the lot being made ahead and drops what was not taken.
    void finishAhead();
    std::size_t madeAhead_ = 0, madeForFrames_ = 0;
    // Whether fitted() would stretch a picture that appears at fw x fh into its copy at once.
    bool fitsAtOnce(const std::string& name, int fw, int fh) const;
    // Drops the copies of backdrops that the frame about to be drawn does not draw when it draws
    // one over the whole window: their screen has gone, and holding its backdrop (megabytes)
    // beside the new screen's would only add up.
    void dropBackdropsNotIn(const std::vector<Wanted>& wanted);
    // Hands the rasters made and not drawn to the raster store's writer.
    void storeMade();
    std::size_t texturesMade_ = 0;  // sprite textures made from rasters
    RasterStore store_;
    std::unordered_map<std::string, Runtime> runtime_;
};

}  // namespace platform::sdl
