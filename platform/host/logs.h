// Debug logs for the engine and the rest of the game. Disabled, a log costs one relaxed load
// per line the caller would have written, and nothing is formatted.
#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"

namespace platform::host {

// Writes each line to stderr and/or a file, flushed at once so a crash keeps what was logged.
class StreamLog final : public engine::DebugLog {
public:
    struct Options {
        bool toStderr = true;
        std::filesystem::path file{};  // appended to; empty for none
        bool enabled = true;
    };
    explicit StreamLog(Options options);
    StreamLog() : StreamLog(Options{}) {}
    ~StreamLog() override;
    StreamLog(const StreamLog&) = delete;
    StreamLog& operator=(const StreamLog&) = delete;

    bool fileOpen() const { return file_ != nullptr; }

protected:
    void write(std::string_view text) override;

private:
    bool toStderr_;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

// Writes each line to one stream (stdout for a command-line report).
class FileStreamLog final : public engine::DebugLog {
public:
    explicit FileStreamLog(std::FILE* stream, bool enabled = true) : DebugLog(enabled), stream_(stream) {}

protected:
    void write(std::string_view text) override;

private:
    std::FILE* stream_;
    std::mutex mutex_;
};

// A log that is always off.
class NullLog final : public engine::DebugLog {
public:
    NullLog() : DebugLog(false) {}

protected:
    void write(std::string_view) override {}
};

// Keeps every line in memory: for tests, and for screens that show a log in a debug build.
class MemoryLog final : public engine::DebugLog {
public:
    explicit MemoryLog(bool enabled = true) : DebugLog(enabled) {}
    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    void clear();

protected:
    void write(std::string_view text) override;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace platform::host
