// A preference store held in memory: for tests and the simulator, and as the fallback when no
// disk store can be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/host.h"
#include "platform/host/string_hash.h"

namespace platform::host {

class MemoryPrefs final : public engine::PreferenceStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override;
    void setInts(std::span<const engine::PrefEntry> entries) override;

    std::optional<std::int32_t> find(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();
    // Number of setInts calls (transactions) so far.
    std::uint64_t saves() const { return saves_; }

private:
    std::size_t slotFor(std::string_view key);

    std::vector<std::pair<std::string, std::int32_t>> entries_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
    // The slots of the last batch: the engine saves the same keys in the same order every time,
    // so a key equal to last time's key at that place needs no lookup.
    std::vector<std::size_t> lastBatch_;
    std::uint64_t saves_ = 0;
};

}  // namespace platform::host
