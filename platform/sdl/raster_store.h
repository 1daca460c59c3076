// Rasterised SVG sprites kept on disk between runs, so that a start shows what the last one
// rasterised without rasterising it again. A raster is filed under its key: a hash of the SVG's
// bytes and of the rasteriser's version, and the raster's size; a changed picture or rasteriser
// gets new keys, so a stored raster is never stale. Each file carries its key and a checksum of
// its pixels and is written whole or not at all (a temporary file renamed into place); a file
// that does not read back whole and matching is refused, and the sprite is rasterised again.
#pragma once

#include "platform/sdl/sdl_handles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform::sdl {

// The hash that keys a picture's rasters: its bytes and the rasteriser's version.
std::uint64_t rasterContentKey(const std::vector<unsigned char>& bytes);

class RasterStore {
public:
    // An empty folder stores nothing: every load misses and saves are dropped.
    explicit RasterStore(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }

    struct Raster {
        SurfacePtr surface;  // ARGB8888
        bool opaque = false;
    };
    // The stored raster of `content` asked for at w x h (the raster itself keeps the picture's
    // shape, so it may be smaller one way), or nothing when none is stored or the file is damaged
    // (counted in refused(); the caller rasterises and saves again).
    std::optional<Raster> load(std::uint64_t content, int w, int h);
    // Stores the ARGB8888 raster made for w x h; a failure (a full disk, a read-only folder) only
    // means the next start rasterises again.
    void save(std::uint64_t content, int w, int h, SDL_Surface* argb, bool opaque);

    std::filesystem::path pathFor(std::uint64_t content, int w, int h) const;
    std::size_t loaded() const { return loaded_; }
    std::size_t refused() const { return refused_; }
    std::size_t saved() const { return saved_; }

private:
    std::filesystem::path folder_;
    std::size_t loaded_ = 0, refused_ = 0, saved_ = 0;
};

}  // namespace platform::sdl
