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

bool MemoryPrefs::setInts(std::span<const engine::PrefEntry> entries) {
    ++saves_;
    const std::size_t known = keyCount();
    if (values_.size() < known) {
        values_.resize(known, 0);
        present_.resize(known, 0);
    }
    // Plain pointers and a local count: stores through a byte pointer may alias the members,
    // which would make the compiler reload them for every key.
    std::int32_t* values = values_.data();
    std::uint8_t* present = present_.data();
    std::size_t added = 0;
    for (const engine::PrefEntry& e : entries) {
        const std::uint32_t id = e.key.id;
        if (id >= known) continue;  // not a key of this store
        values[id] = e.value;
        added += present[id] == 0;
        present[id] = 1;
    }
    stored_ += added;
    return true;  // memory is this store's storage
}

void MemoryPrefs::clear() {
    values_.clear();
    present_.clear();
    stored_ = 0;
}

}  // namespace platform::host
