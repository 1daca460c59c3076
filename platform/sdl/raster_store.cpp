#include "platform/sdl/raster_store.h"

#include "platform/sdl/sdl_log.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#if VM_RASTER_ZSTD
#include <zstd.h>
#endif

namespace platform::sdl {
namespace {

constexpr char kMagic[8] = {'V', 'M', 'R', 'A', 'S', 'T', '0', '2'};
constexpr int kMaxSide = 8192;  // more than any raster the sprite cache asks for
constexpr const char* kRunsFile = "runs";  // the start times of the last runs, one a line
constexpr const char* kRasterExtension = ".raster";

// How the pixel rows follow the header: as they are, or one zstd frame of them (the artwork's
// flat colours and gradients shrink some twentyfold, and a frame unpacks faster than the raw
// rows read from disk).
enum Codec : std::uint32_t { kRaw = 0, kZstd = 1 };

struct Header {
    char magic[8];
    std::uint64_t content;
    std::int32_t w, h;                // the size asked for: the key
    std::int32_t rasterW, rasterH;    // the raster's own
    std::uint32_t opaque;
    std::uint32_t codec;
    std::uint64_t checksum;           // of the pixels
    std::uint64_t payload;            // bytes after the header
};
static_assert(sizeof(Header) == 56);

#if VM_RASTER_ZSTD
constexpr bool kUnpacks = true;
constexpr Codec kWrittenCodec = kZstd;
constexpr int kZstdLevel = 1;  // the fastest: a first start writes every picture it rasterises
#else
constexpr bool kUnpacks = false;
constexpr Codec kWrittenCodec = kRaw;  // a build without the codec (VM_RASTER_CODEC=raw)
#endif

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// A checksum of the pixel rows that a damaged or cut file does not pass; word by word, so a
// full-window background is checked in a millisecond or two.
std::uint64_t pixelChecksum(const void* pixels, int w, int h, std::size_t pitch) {
    std::uint64_t sum = 0x9e3779b97f4a7c15ull ^ std::uint64_t(w) << 32 ^ std::uint64_t(h);
    const std::size_t rowBytes = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const unsigned char*>(pixels) + std::size_t(y) * pitch;
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + i, 8);
            sum = (sum ^ word) * 0xff51afd7ed558ccdull;
            sum ^= sum >> 32;
        }
        for (; i < rowBytes; ++i) sum = (sum ^ row[i]) * 0x100000001b3ull;
    }
    return sum;
}

std::uint64_t pixelChecksum(const SDL_Surface* s) { return pixelChecksum(s->pixels, s->w, s->h, std::size_t(s->pitch)); }

// Temporary files of this process never share a name, whichever thread writes them.
std::string temporarySuffix() {
    static std::atomic<unsigned> counter{0};
    return ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

#if VM_RASTER_ZSTD
struct CCtxFree {
    void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
};
struct DCtxFree {
    void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
};
#endif

}  // namespace

std::uint64_t rasterContentKey(const std::vector<unsigned char>& bytes) {
    SDL_version v{};
    SDL_IMAGE_VERSION(&v);
    if (const SDL_version* linked = IMG_Linked_Version()) v = *linked;
    const unsigned char version[4] = {v.major, v.minor, v.patch, 2};  // 2: this file's layout
    return fnv1a(bytes.data(), bytes.size(), fnv1a(version, sizeof version));
}

bool RasterStore::packs() { return kWrittenCodec != kRaw; }

std::filesystem::path RasterStore::pathFor(std::uint64_t content, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%dx%d.raster", static_cast<unsigned long long>(content), w, h);
    return folder_ / name;
}

std::optional<RasterStore::Raster> RasterStore::load(std::uint64_t content, int w, int h) {
    SurfacePtr surface;
    const auto opaque = loadInto(content, w, h, [&](int rw, int rh) -> Target {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, rw, rh, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return {};
        return {surface->pixels, surface->pitch};
    });
    if (!opaque) return std::nullopt;
    return Raster{std::move(surface), *opaque, true};
}

std::optional<bool> RasterStore::loadInto(std::uint64_t content, int w, int h, const MakeTarget& make) {
    if (!enabled() || w <= 0 || h <= 0) return std::nullopt;
    const auto path = pathFor(content, w, h);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not stored yet
    auto refuse = [&](const char* why) -> std::optional<bool> {
        ++refused_;
        logLine("Stored sprite raster refused (" + std::string(why) + "), rasterised again: " + path.string());
        return std::nullopt;
    };
    Header head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return refuse("cut short");
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.content != content || head.w != w || head.h != h)
        return refuse("not this raster");
    if (head.rasterW <= 0 || head.rasterH <= 0 || head.rasterW > kMaxSide || head.rasterH > kMaxSide)
        return refuse("bad size");
    const std::size_t rowBytes = std::size_t(head.rasterW) * 4;
    const std::size_t pixelBytes = rowBytes * std::size_t(head.rasterH);
    if (head.codec == kRaw ? head.payload != pixelBytes : head.payload > pixelBytes + 4096)
        return refuse("bad size");
    if (head.codec != kRaw && !(kUnpacks && head.codec == kZstd)) return refuse("unknown codec");
    const Target target = make(head.rasterW, head.rasterH);
    if (!target.pixels || std::size_t(target.pitch) < rowBytes) return std::nullopt;
    auto* pixels = static_cast<char*>(target.pixels);
    const std::size_t pitch = std::size_t(target.pitch);
    if (head.codec == kRaw) {
        // One read for the whole picture when its rows lie end to end: a backdrop is megabytes.
        if (pitch == rowBytes) {
            if (!in.read(pixels, std::streamsize(pixelBytes))) return refuse("cut short");
        } else {
            for (int y = 0; y < head.rasterH; ++y)
                if (!in.read(pixels + std::size_t(y) * pitch, std::streamsize(rowBytes))) return refuse("cut short");
        }
#if VM_RASTER_ZSTD
    } else {
        // Unpacked as it is read, a piece at a time: the packed file is never held whole.
        std::unique_ptr<ZSTD_DCtx, DCtxFree> dctx(ZSTD_createDCtx());
        if (!dctx) return std::nullopt;
        std::vector<char> chunk(ZSTD_DStreamInSize());
        ZSTD_inBuffer input{chunk.data(), 0, 0};
        std::uint64_t unread = head.payload;
        std::size_t last = 1;
        for (int y = 0; y < head.rasterH; ++y) {
            ZSTD_outBuffer output{pixels + std::size_t(y) * pitch, rowBytes, 0};
            while (output.pos < output.size) {
                if (input.pos == input.size) {
                    const std::size_t n = std::size_t(std::min<std::uint64_t>(unread, chunk.size()));
                    if (n == 0 || !in.read(chunk.data(), std::streamsize(n))) return refuse("cut short");
                    unread -= n;
                    input = ZSTD_inBuffer{chunk.data(), n, 0};
                }
                last = ZSTD_decompressStream(dctx.get(), &output, &input);
                if (ZSTD_isError(last)) return refuse("does not unpack");
            }
        }
        if (last != 0 || input.pos != input.size || unread != 0) return refuse("does not unpack");
#endif
    }
    if (in.peek() != std::char_traits<char>::eof()) return refuse("longer than its raster");
    if (pixelChecksum(pixels, head.rasterW, head.rasterH, pitch) != head.checksum) return refuse("checksum");
    in.close();
    markUsed(path, runStart_);
    ++loaded_;
    return head.opaque != 0;
}

void RasterStore::save(std::uint64_t content, int w, int h, SDL_Surface* argb, bool opaque) {
    if (!enabled() || !argb) return;
    write(Write{content, w, h, nullptr, opaque, runStart_}, argb, nullptr);
    noteFailedWrites();
}

void RasterStore::saveLater(std::uint64_t content, int w, int h, SurfacePtr argb, bool opaque) {
    if (!enabled() || !argb) return;
    noteFailedWrites();
#ifdef __EMSCRIPTEN__
    // A page's worker threads reach files only through the page's own thread.
    save(content, w, h, argb.get(), opaque);
#else
    std::lock_guard lock(writesMutex_);
    writes_.push_back(Write{content, w, h, std::move(argb), opaque, runStart_});
    if (!writer_.joinable()) {
        try {
            writer_ = std::thread([this] { writeLoop(); });
        } catch (const std::system_error&) {
            // No thread to be had: written here and now, as before.
            Write job = std::move(writes_.back());
            writes_.pop_back();
            write(job, job.argb.get(), nullptr);
            return;
        }
    }
    writesChanged_.notify_all();
#endif
}

void RasterStore::writeLoop() {
    std::unique_lock lock(writesMutex_);
    for (;;) {
        writesChanged_.wait(lock, [&] { return stopWriting_.load() || !writes_.empty(); });
        if (stopWriting_.load()) return;
        Write job = std::move(writes_.front());
        writes_.pop_front();
        writing_ = true;
        lock.unlock();
        write(job, job.argb.get(), &stopWriting_);
        job.argb.reset();  // the raster's memory goes back as soon as it is on disk
        lock.lock();
        writing_ = false;
        writesChanged_.notify_all();
    }
}

void RasterStore::finishWrites() {
    std::unique_lock lock(writesMutex_);
    writesChanged_.wait(lock, [&] { return writes_.empty() && !writing_; });
    lock.unlock();
    noteFailedWrites();
}

std::size_t RasterStore::writesWaiting() const {
    std::lock_guard lock(writesMutex_);
    return writes_.size() + (writing_ ? 1 : 0);
}

RasterStore::~RasterStore() {
    {
        std::lock_guard lock(writesMutex_);
        stopWriting_ = true;
        writes_.clear();
    }
    writesChanged_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void RasterStore::noteFailedWrites() {
    if (writeFailed_.exchange(false)) logOnce("raster-save", "Sprite raster could not be stored in " + folder_.string());
}

bool RasterStore::write(const Write& job, SDL_Surface* argb, const std::atomic<bool>* stop) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || job.w <= 0 || job.h <= 0) return false;
    auto stopped = [&] { return stop && stop->load(std::memory_order_relaxed); };
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto path = pathFor(job.content, job.w, job.h);
    // Written beside its place and renamed into it: a killed run leaves a whole file or none.
    auto temp = path;
    temp += temporarySuffix();
    auto fail = [&](bool failed) {
        std::error_code rc;
        std::filesystem::remove(temp, rc);
        if (failed) writeFailed_ = true;
        return false;
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header head{};
        std::memcpy(head.magic, kMagic, sizeof kMagic);
        head.content = job.content;
        head.w = job.w;
        head.h = job.h;
        head.rasterW = argb->w;
        head.rasterH = argb->h;
        head.opaque = job.opaque ? 1 : 0;
        head.codec = kWrittenCodec;
        head.checksum = pixelChecksum(argb);
        const std::size_t rowBytes = std::size_t(argb->w) * 4;
        const std::size_t pixelBytes = rowBytes * std::size_t(argb->h);
        const auto* rows = static_cast<const char*>(argb->pixels);
        const std::size_t pitch = std::size_t(argb->pitch);
        head.payload = pixelBytes;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);  // its payload's size follows the packing
#if VM_RASTER_ZSTD
        if (head.codec == kZstd) {
            // Packed a few rows at a time straight into the file: no second copy of the picture,
            // and a stop (the game closing) is seen within a piece.
            std::unique_ptr<ZSTD_CCtx, CCtxFree> cctx(ZSTD_createCCtx());
            if (!cctx || ZSTD_isError(ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, kZstdLevel)) ||
                ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(cctx.get(), pixelBytes)))
                return fail(true);
            std::vector<char> chunk(ZSTD_CStreamOutSize());
            std::uint64_t packed = 0;
            auto drain = [&](ZSTD_inBuffer& input, ZSTD_EndDirective mode) {
                for (;;) {
                    ZSTD_outBuffer output{chunk.data(), chunk.size(), 0};
                    const std::size_t left = ZSTD_compressStream2(cctx.get(), &output, &input, mode);
                    if (ZSTD_isError(left)) return false;
                    out.write(chunk.data(), std::streamsize(output.pos));
                    packed += output.pos;
                    const bool done = mode == ZSTD_e_end ? left == 0 : input.pos == input.size;
                    if (done) return bool(out);
                }
            };
            for (int y = 0; y < argb->h; ++y) {
                if (y % 64 == 0 && stopped()) return fail(false);
                ZSTD_inBuffer input{rows + std::size_t(y) * pitch, rowBytes, 0};
                if (!drain(input, ZSTD_e_continue)) return fail(true);
            }
            ZSTD_inBuffer none{nullptr, 0, 0};
            if (!drain(none, ZSTD_e_end)) return fail(true);
            head.payload = packed;
            out.seekp(std::streamoff(offsetof(Header, payload)));
            out.write(reinterpret_cast<const char*>(&head.payload), sizeof head.payload);
        }
#endif
        if (head.codec == kRaw) {
            for (int y = 0; y < argb->h; ++y) {
                if (y % 64 == 0 && stopped()) return fail(false);
                out.write(rows + std::size_t(y) * pitch, std::streamsize(rowBytes));
            }
        }
        out.flush();
        if (!out) {
            out.close();
            return fail(true);
        }
    }
    if (stopped()) return fail(false);
    std::filesystem::rename(temp, path, ec);
    if (ec) return fail(true);
    markUsed(path, job.used);  // not before: a temporary file keeps the time it is being written at
    ++saved_;
    return true;
}

void RasterStore::markUsed(const std::filesystem::path& path, Time used) {
    std::error_code ec;
    std::filesystem::last_write_time(path, used, ec);  // a failure only makes it look older
}

std::vector<RasterStore::Time> RasterStore::recordRun(Time now) {
    std::vector<Time> runs;
    {
        std::ifstream in(folder_ / kRunsFile);
        std::string line;
        // A damaged line is skipped: the history only decides what is old enough to go.
        while (std::getline(in, line)) {
            std::istringstream number(line);
            long long ticks = 0;
            if (number >> ticks) runs.push_back(Time(Time::duration(ticks)));
        }
    }
    runs.push_back(now);
    const std::size_t keep = std::size_t(std::max(1, limits_.keepRuns));
    if (runs.size() > keep) runs.erase(runs.begin(), runs.end() - std::ptrdiff_t(keep));
    const auto path = folder_ / kRunsFile;
    auto temp = path;
    temp += temporarySuffix();
    {
        std::ofstream out(temp, std::ios::trunc);
        for (Time t : runs) out << static_cast<long long>(t.time_since_epoch().count()) << '\n';
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return runs;
}

RasterStore::Pruned RasterStore::startRun(Time now) {
    Pruned pruned;
    runStart_ = now;
    if (!enabled()) return pruned;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::vector<Time> runs = recordRun(now);
    // Used in none of the last keepRuns runs: last used before the earliest of them started.
    const bool historyWhole = runs.size() >= std::size_t(std::max(1, limits_.keepRuns));
    const Time unusedBefore = *std::min_element(runs.begin(), runs.end());

    struct File {
        std::filesystem::path path;
        Time used;
        std::uintmax_t bytes;
    };
    std::vector<File> rasters;
    std::uintmax_t total = 0;
    auto remove = [&](const std::filesystem::path& path, std::uintmax_t bytes) {
        std::error_code rc;
        if (!std::filesystem::remove(path, rc)) return false;
        ++pruned.files;
        pruned.bytes += bytes;
        return true;
    };
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        std::error_code fc;
        if (!entry.is_regular_file(fc)) continue;
        const Time used = entry.last_write_time(fc);
        if (fc) continue;
        const std::uintmax_t bytes = entry.file_size(fc);
        if (fc) continue;
        const auto& path = entry.path();
        if (path.extension() != kRasterExtension) {
            // A raster or run list being written is young; an old one is what a killed run left.
            const bool temporary = path.filename().string().find(".tmp") != std::string::npos;
            if (temporary && used + limits_.leftoverAge < now) remove(path, bytes);
            continue;
        }
        if (historyWhole && used < unusedBefore && remove(path, bytes)) continue;
        rasters.push_back({path, used, bytes});
        total += bytes;
    }
    if (total > limits_.maxBytes) {
        std::sort(rasters.begin(), rasters.end(), [](const File& a, const File& b) { return a.used < b.used; });
        for (const File& f : rasters) {
            if (total <= limits_.maxBytes) break;
            if (remove(f.path, f.bytes)) total -= f.bytes;
        }
    }
    if (pruned.files)
        logLine("Sprite rasters not used lately removed from " + folder_.string() + ": " +
                std::to_string(pruned.files) + " files, " + std::to_string(pruned.bytes >> 10) + " KiB");
    return pruned;
}

}  // namespace platform::sdl
