// What the slot engine needs of the device, and nothing more: a random draw, the clock, the
// preference store and a debug log. The engine is handed one `Host`; the real pieces live in
// platform/host, tests hand in scripted draws and a fake clock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/spin_history.h"

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    // A uniform integer in [min, max): min included, max excluded. Answers min when max <= min.
    virtual std::int32_t range(std::int32_t min, std::int32_t max) = 0;

    // out.size() draws from [min, max), exactly as that many range calls in a row would give
    // them; a generator may override it to save the calls (a spin draws 15 cells at once).
    virtual void fillRange(std::int32_t min, std::int32_t max, std::span<std::int32_t> out) {
        for (auto& v : out) v = range(min, max);
    }

    // A generator of its own that makes exactly the draws this one will make from here on, for
    // trying an outcome on a copy of the engine without spending this one's draws. Null when the
    // draws cannot be repeated (a scripted list, the system's entropy).
    virtual std::unique_ptr<Random> clone() const { return nullptr; }
};

class Clock {
public:
    virtual ~Clock() = default;
    // The current date and time (the engine turns it into whole seconds since 1970 UTC).
    virtual std::chrono::system_clock::time_point now() = 0;
};

// A text key registered with a store: writing under it needs no string work, which matters
// when every spin saves. Valid for the life of the store that issued it.
struct PrefKey {
    std::uint32_t id = 0;
};

// One key and its value, for a save that writes several keys at once.
struct PrefEntry {
    PrefKey key;
    std::int32_t value;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The value stored under key, or defaultValue when the key is missing.
    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) = 0;
    // Writes every entry, in order, as one transaction: after a crash either all of them or
    // none of them are stored. Answers true only when the transaction reached the store's
    // storage; on false the values are kept in memory (getInt answers them) but a restart
    // would not see them.
    virtual bool setInts(std::span<const PrefEntry> entries) = 0;

    // The value the store's storage holds under key, as a restart would read it: a value kept
    // in memory after a save that failed is left out. defaultValue when the storage holds none
    // or cannot be read. A store whose every save reaches its storage answers as getInt.
    virtual std::int32_t getCommittedInt(std::string_view key, std::int32_t defaultValue) {
        return getInt(key, defaultValue);
    }

    // Writes the entries and the rows of the spin history as one transaction (the rows merged
    // as mergeSpinRows does: a row replaces the one with its id, only the newest
    // SPIN_HISTORY_LIMIT are kept). Answers as setInts does; on false no row is stored. A store
    // without storage of its own for the history keeps the rows in memory.
    virtual bool setIntsAndHistory(std::span<const PrefEntry> entries, std::span<const SpinHistoryRow> rows) {
        if (!setInts(entries)) return false;
        mergeSpinRows(memoryHistory_, rows);
        return true;
    }
    // The rows of the spin history the store holds, oldest first.
    virtual std::deque<SpinHistoryRow> spinHistory() { return memoryHistory_; }

    // Asks the store to bring its safety copy up to date now, because something the player
    // must not lose (a purchase, a reward) has just been saved. A store without one ignores it.
    virtual void refreshSafetyCopy() {}

    // The key for a text; the same text always gives the same key.
    PrefKey key(std::string_view text) {
        if (const auto it = ids_.find(text); it != ids_.end()) return PrefKey{it->second};
        const auto id = static_cast<std::uint32_t>(texts_.size());
        texts_.emplace_back(text);
        ids_.emplace(texts_.back(), id);
        return PrefKey{id};
    }
    // The text of a key this store issued; empty for any other key.
    const std::string& keyText(PrefKey k) const {
        static const std::string none;
        return k.id < texts_.size() ? texts_[k.id] : none;
    }
    // The key of a text, if one was issued.
    std::optional<PrefKey> findKey(std::string_view text) const {
        const auto it = ids_.find(text);
        if (it == ids_.end()) return std::nullopt;
        return PrefKey{it->second};
    }
    std::size_t keyCount() const { return texts_.size(); }

    bool setInt(std::string_view text, std::int32_t value) {
        const PrefEntry entry{key(text), value};
        return setInts(std::span<const PrefEntry>(&entry, 1));
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> ids_;
    std::deque<SpinHistoryRow> memoryHistory_;
};

// A debug log of whole lines. Callers test enabled() before they build a line, so a disabled
// log costs one load and formats nothing.
class DebugLog {
public:
    virtual ~DebugLog() = default;

    bool enabled() const noexcept { return enabled_.load(std::memory_order_relaxed); }
    void setEnabled(bool on) noexcept { enabled_.store(on, std::memory_order_relaxed); }

    void line(std::string_view text) {
        if (enabled()) write(text);
    }

protected:
    explicit DebugLog(bool enabled) : enabled_(enabled) {}
    virtual void write(std::string_view text) = 0;

private:
    std::atomic<bool> enabled_;
};

// The four pieces the engine is given. The engine does not own them: whoever builds the engine
// keeps them alive as long as it.
struct Host {
    Random& random;
    Clock& clock;
    PreferenceStore& prefs;
    DebugLog& log;
};

}  // namespace engine
