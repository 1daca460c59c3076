/*
 * Sends debug lines to stderr, an appended file, a caller's stream or a vector in memory. Each
 * write here, like MemoryLog's readers, holds its log's own mutex for the whole call, so a line
 * and its newline stay together when threads log at once.
 */
#include "platform/host/logs.h"

namespace platform::host {

StreamLog::StreamLog(Options options) : DebugLog(options.enabled), toStderr_(options.toStderr) {
    if (!options.file.empty()) {
        // A failed open leaves file_ null, and write() then skips the file.
        file_ = std::fopen(options.file.c_str(), "a");
        if (file_ == nullptr && toStderr_) {
            std::fprintf(stderr, "Debug log file %s could not be opened; logging to stderr only\n",
                         options.file.c_str());
        }
    }
}

StreamLog::~StreamLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void StreamLog::write(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (toStderr_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_ != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        // The file is buffered, unlike stderr by default, hence a flush here only.
        std::fflush(file_);
    }
}

// The stream stays the caller's: it is neither flushed nor closed here.
void FileStreamLog::write(std::string_view text) {
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fputc('\n', stream_);
}

// Returns a copy, so the caller can walk it while other threads log.
std::vector<std::string> MemoryLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool MemoryLog::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void MemoryLog::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void MemoryLog::write(std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(text);
}

}  // namespace platform::host
