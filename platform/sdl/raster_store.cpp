#include "platform/sdl/raster_store.h"

#include "platform/sdl/sdl_log.h"

#include <SDL_image.h>

#include <algorithm>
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
constexpr Codec kWrittenCodec = kZstd;
constexpr int kZstdLevel = 1;  // the fastest: a first start writes every picture it rasterises
#else
constexpr Codec kWrittenCodec = kRaw;  // a build without the codec (the browser's)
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
std::uint64_t pixelChecksum(const SDL_Surface* s) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ std::uint64_t(s->w) << 32 ^ std::uint64_t(s->h);
    const std::size_t rowBytes = std::size_t(s->w) * 4;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + std::size_t(y) * s->pitch;
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, row + i, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        for (; i < rowBytes; ++i) h = (h ^ row[i]) * 0x100000001b3ull;
    }
    return h;
}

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
    if (!enabled() || w <= 0 || h <= 0) return std::nullopt;
    const auto path = pathFor(content, w, h);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not stored yet
    auto refuse = [&](const char* why) -> std::optional<Raster> {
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
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, head.rasterW, head.rasterH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return std::nullopt;
    if (std::size_t(surface->pitch) != rowBytes) return std::nullopt;  // ARGB8888 rows are never padded
    auto* pixels = static_cast<char*>(surface->pixels);
    if (head.codec == kRaw) {
        // One read for the whole picture: a full-window background is a few megabytes.
        if (!in.read(pixels, std::streamsize(pixelBytes))) return refuse("cut short");
#if VM_RASTER_ZSTD
    } else if (head.codec == kZstd) {
        std::vector<char> packed(head.payload);
        if (!in.read(packed.data(), std::streamsize(packed.size()))) return refuse("cut short");
        const std::size_t got = ZSTD_decompress(pixels, pixelBytes, packed.data(), packed.size());
        if (ZSTD_isError(got) || got != pixelBytes) return refuse("does not unpack");
#endif
    } else {
        return refuse("unknown codec");
    }
    if (in.peek() != std::char_traits<char>::eof()) return refuse("longer than its raster");
    if (pixelChecksum(surface.get()) != head.checksum) return refuse("checksum");
    in.close();
    markUsed(path);
    ++loaded_;
    return Raster{std::move(surface), head.opaque != 0};
}

void RasterStore::save(std::uint64_t content, int w, int h, SDL_Surface* argb, bool opaque) {
    if (!enabled() || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto path = pathFor(content, w, h);
    // Written beside its place and renamed into it: a killed run leaves a whole file or none.
    auto temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header head{};
        std::memcpy(head.magic, kMagic, sizeof kMagic);
        head.content = content;
        head.w = w;
        head.h = h;
        head.rasterW = argb->w;
        head.rasterH = argb->h;
        head.opaque = opaque ? 1 : 0;
        head.codec = kWrittenCodec;
        head.checksum = pixelChecksum(argb);
        const std::size_t rowBytes = std::size_t(argb->w) * 4;
        const std::size_t pixelBytes = rowBytes * std::size_t(argb->h);
        const bool packedRows = std::size_t(argb->pitch) == rowBytes;
#if VM_RASTER_ZSTD
        std::vector<char> packed;
        if (packedRows) {
            packed.resize(ZSTD_compressBound(pixelBytes));
            const std::size_t n = ZSTD_compress(packed.data(), packed.size(), argb->pixels, pixelBytes, kZstdLevel);
            packed.resize(ZSTD_isError(n) ? 0 : n);
        }
        if (packed.empty()) head.codec = kRaw;
        head.payload = head.codec == kZstd ? packed.size() : pixelBytes;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        if (head.codec == kZstd) out.write(packed.data(), std::streamsize(packed.size()));
#else
        head.payload = pixelBytes;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
#endif
        if (head.codec == kRaw) {
            if (packedRows) {
                out.write(static_cast<const char*>(argb->pixels), std::streamsize(pixelBytes));
            } else {
                for (int y = 0; y < argb->h; ++y)
                    out.write(static_cast<const char*>(argb->pixels) + std::size_t(y) * argb->pitch,
                              std::streamsize(rowBytes));
            }
        }
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            logOnce("raster-save", "Sprite raster could not be stored in " + folder_.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        logOnce("raster-save", "Sprite raster could not be stored in " + folder_.string());
        return;
    }
    markUsed(path);  // not before: a temporary file keeps the time it is being written at
    ++saved_;
}

void RasterStore::markUsed(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::last_write_time(path, runStart_, ec);  // a failure only makes it look older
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
    temp += ".tmp" + std::to_string(::getpid());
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
