#include "platform/host/memory_prefs.h"

namespace platform::host {

std::int32_t MemoryPrefs::getInt(std::string_view key, std::int32_t defaultValue) {
    const auto it = index_.find(key);
    return it == index_.end() ? defaultValue : entries_[it->second].second;
}

std::optional<std::int32_t> MemoryPrefs::find(std::string_view key) const {
    const auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    return entries_[it->second].second;
}

std::size_t MemoryPrefs::slotFor(std::string_view key) {
    const auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    entries_.emplace_back(std::string(key), 0);
    index_.emplace(std::string(key), entries_.size() - 1);
    return entries_.size() - 1;
}

void MemoryPrefs::setInts(std::span<const engine::PrefEntry> entries) {
    ++saves_;
    if (lastBatch_.size() < entries.size()) lastBatch_.resize(entries.size(), SIZE_MAX);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::PrefEntry& e = entries[i];
        std::size_t slot = lastBatch_[i];
        if (slot == SIZE_MAX || entries_[slot].first != e.key) {
            slot = slotFor(e.key);
            lastBatch_[i] = slot;
        }
        entries_[slot].second = e.value;
    }
}

void MemoryPrefs::clear() {
    entries_.clear();
    index_.clear();
    lastBatch_.clear();
}

}  // namespace platform::host
