// A preference store held in memory: for tests and the simulator, and as the fallback when no
// disk store can be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/host.h"

namespace platform::host {

class MemoryPrefs final : public engine::PreferenceStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override;
    bool setInts(std::span<const engine::PrefEntry> entries) override;

    std::optional<std::int32_t> find(std::string_view key) const;
    // Keys holding a value.
    std::size_t size() const { return stored_; }
    bool empty() const { return stored_ == 0; }
    void clear();
    // Number of setInts calls (transactions) so far.
    std::uint64_t saves() const { return saves_; }

private:
    std::vector<std::int32_t> values_;  // by key id
    std::vector<std::uint8_t> present_;
    std::size_t stored_ = 0;
    std::uint64_t saves_ = 0;
};

}  // namespace platform::host
