#include "platform/host/memory_prefs.h"

namespace platform::host {

std::int32_t MemoryPrefs::getInt(std::string_view key, std::int32_t defaultValue) {
    return find(key).value_or(defaultValue);
}

std::optional<std::int32_t> MemoryPrefs::find(std::string_view key) const {
    const auto k = findKey(key);
    if (!k || k->id >= present_.size() || !present_[k->id]) return std::nullopt;
    return values_[k->id];
}

void MemoryPrefs::setInts(std::span<const engine::PrefEntry> entries) {
    ++saves_;
    const std::size_t known = keyCount();
    if (values_.size() < known) {
        values_.resize(known, 0);
        present_.resize(known, 0);
    }
    for (const engine::PrefEntry& e : entries) {
        const std::uint32_t id = e.key.id;
        if (id >= known) continue;  // not a key of this store
        values_[id] = e.value;
        stored_ += present_[id] == 0;
        present_[id] = 1;
    }
}

void MemoryPrefs::clear() {
    values_.clear();
    present_.clear();
    stored_ = 0;
}

}  // namespace platform::host
