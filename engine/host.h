// What the slot engine needs of the device, and nothing more: a random draw, the clock, the
// preference store and a debug log. The engine is handed one `Host`; the real pieces live in
// platform/host, tests hand in scripted draws and a fake clock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    // A uniform integer in [min, max): min included, max excluded. Answers min when max <= min.
    virtual std::int32_t range(std::int32_t min, std::int32_t max) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The current date and time (the engine turns it into whole seconds since 1970 UTC).
    virtual std::chrono::system_clock::time_point now() = 0;
};

// One key and its value, for a save that writes several keys at once.
struct PrefEntry {
    std::string_view key;
    std::int32_t value;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The value stored under key, or defaultValue when the key is missing.
    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) = 0;
    // Writes every entry, in order, as one transaction: after a crash either all of them or
    // none of them are stored.
    virtual void setInts(std::span<const PrefEntry> entries) = 0;

    void setInt(std::string_view key, std::int32_t value) {
        const PrefEntry entry{key, value};
        setInts(std::span<const PrefEntry>(&entry, 1));
    }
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
