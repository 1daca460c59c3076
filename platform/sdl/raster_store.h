// Rasterised SVG sprites kept on disk between runs, so that a start shows what the last one
// rasterised without rasterising it again. The pixels are packed with zstd (a build without it,
// VM_RASTER_CODEC=raw, keeps them as they are). A raster is filed under its key: a hash of the SVG's
// bytes and of the rasteriser's version, and the raster's size; a changed picture or rasteriser
// gets new keys, so a stored raster is never stale. Each file carries its key and a checksum of
// its pixels and is written whole or not at all (a temporary file renamed into place); a file
// that does not read back whole and matching is refused, and the sprite is rasterised again.
//
// A changed picture or a new window size leaves the old rasters behind, so the folder is pruned
// when a run starts: rasters not used in the last few runs go, then the longest unused ones while
// the folder is over its size bound. A raster's file time is the start of the last run that used
// it, and the folder keeps the start times of its last runs in a small file of its own.
#pragma once

#include "platform/sdl/sdl_handles.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::sdl {

// The hash that keys a picture's rasters: its bytes and the rasteriser's version.
std::uint64_t rasterContentKey(const std::vector<unsigned char>& bytes);

struct RasterStoreLimits {
    int keepRuns = 8;                              // a raster unused in this many runs goes
    std::uintmax_t maxBytes = 256ull << 20;        // the folder's bound
    std::chrono::seconds leftoverAge{60 * 60};     // a temporary file this old is a killed run's
};

class RasterStore {
public:
    using Time = std::filesystem::file_time_type;

    // An empty folder stores nothing: every load misses and saves are dropped.
    explicit RasterStore(std::filesystem::path folder = {}, RasterStoreLimits limits = {})
        : folder_(std::move(folder)), limits_(limits), runStart_(Time::clock::now()) {}
    // Rasters still waiting to be written are dropped, and one being packed stops at its next
    // piece (its temporary file removed): the next start rasterises them again.
    ~RasterStore();
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

    bool enabled() const { return !folder_.empty(); }

    struct Raster {
        SurfacePtr surface;  // ARGB8888
        bool opaque = false;
        bool stored = false;  // read from the disk (else made, to be saved)
    };
    // The stored raster of `content` asked for at w x h (the raster itself keeps the picture's
    // shape, so it may be smaller one way), or nothing when none is stored or the file is damaged
    // (counted in refused(); the caller rasterises and saves again).
    std::optional<Raster> load(std::uint64_t content, int w, int h);

    // Where loadInto unpacks a raster of the size it is given: rows `pitch` bytes apart. Null
    // pixels: nowhere to put it (the load misses).
    struct Target {
        void* pixels = nullptr;
        int pitch = 0;
    };
    using MakeTarget = std::function<Target(int rasterW, int rasterH)>;
    // As load, unpacked straight into what `make` gives (a texture's own pixels), so the picture
    // is never held twice; whether it is opaque, or nothing as load. After a refusal the target
    // holds no picture.
    std::optional<bool> loadInto(std::uint64_t content, int w, int h, const MakeTarget& make);

    // Stores the ARGB8888 raster made for w x h; a failure (a full disk, a read-only folder) only
    // means the next start rasterises again.
    void save(std::uint64_t content, int w, int h, SDL_Surface* argb, bool opaque);
    // As save, packed and written on a thread of its own, so the frame that made the raster does
    // not wait for it; the store keeps the raster until then.
    void saveLater(std::uint64_t content, int w, int h, SurfacePtr argb, bool opaque);
    // Waits until every raster handed to saveLater is written (or failed).
    void finishWrites();
    std::size_t writesWaiting() const;

    struct Pruned {
        std::size_t files = 0;
        std::uintmax_t bytes = 0;
    };
    // Notes a run starting at `now` and prunes the folder as above, leaving every file younger
    // than the leftover age that is not a finished raster (one being written, or not ours).
    // Until the folder has seen keepRuns runs, only the size bound removes rasters.
    Pruned startRun(Time now = Time::clock::now());

    std::filesystem::path pathFor(std::uint64_t content, int w, int h) const;
    // Whether this build packs the rasters it writes (it reads packed and plain ones alike).
    static bool packs();
    // Loads and saves of different rasters may run on several threads at once.
    std::size_t loaded() const { return loaded_; }
    std::size_t refused() const { return refused_; }
    std::size_t saved() const { return saved_; }

private:
    struct Write {
        std::uint64_t content = 0;
        int w = 0, h = 0;
        SurfacePtr argb;  // saveLater's, kept until written
        bool opaque = false;
        Time used;
    };
    // Writes one raster whole or not at all; false when it failed or `stop` was set.
    bool write(const Write& job, SDL_Surface* argb, const std::atomic<bool>* stop);
    void writeLoop();
    void noteFailedWrites();
    std::vector<Time> recordRun(Time now);
    static void markUsed(const std::filesystem::path& path, Time used);

    std::filesystem::path folder_;
    RasterStoreLimits limits_;
    Time runStart_;
    std::atomic<std::size_t> loaded_{0}, refused_{0}, saved_{0};
    std::atomic<bool> writeFailed_{false};

    // The raster writer: jobs in order, one thread, started with the first.
    mutable std::mutex writesMutex_;
    std::condition_variable writesChanged_;
    std::deque<Write> writes_;
    bool writing_ = false;  // a job taken off the queue and not yet done
    std::atomic<bool> stopWriting_{false};
    std::thread writer_;
};

}  // namespace platform::sdl
