// Rendered clips kept on disk between runs, so that a start plays last run's cues without
// synthesising them again. A clip is filed under its name and the version of what rendered it (a
// hash of the recipes' and the synthesiser's sources, given by the caller): a changed recipe or
// synthesiser gets another version, so a stored clip is never stale, and a start removes the
// clips of every other version. Each file carries its name, version, sample count and a checksum
// of its samples, and is written whole or not at all (a temporary file renamed into place); a
// file that does not read back whole and matching is refused (logged) and the clip rendered again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/backend.h"

namespace platform::synth {

class ClipStore {
public:
    using Log = std::function<void(const std::string&)>;
    // An empty folder stores nothing: every load misses and saves are dropped.
    ClipStore(std::filesystem::path folder, std::uint64_t version, Log log = {});

    bool enabled() const { return !folder_.empty(); }
    // The stored clip of that name, or nothing when none is stored or the file is damaged.
    std::optional<PcmClip> load(const std::string& name);
    // A failure (a full disk, a read-only folder) only means the next start renders again.
    void save(const std::string& name, const PcmClip& clip);
    // Removes the clips of other versions and what a killed run left; answers how many went.
    std::size_t prune();

    std::filesystem::path pathFor(const std::string& name) const;
    std::size_t loaded() const { return loaded_; }
    std::size_t refused() const { return refused_; }
    std::size_t saved() const { return saved_; }

private:
    std::filesystem::path folder_;
    std::uint64_t version_;
    Log log_;
    std::size_t loaded_ = 0, refused_ = 0, saved_ = 0;
};

}  // namespace platform::synth
