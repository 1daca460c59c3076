/*
 * Stores rendered sound clips as files, each a fixed header followed by raw 16-bit samples. save
 * writes a temporary file and renames it into place; load finds the same path through pathFor and
 * checks the header, the length and the checksum before it hands out samples. prune clears files
 * whose names do not end in the current version, so its suffix has to match the one pathFor
 * builds.
 */
#include "platform/synth/clip_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace platform::synth {
namespace {

constexpr char kMagic[8] = {'V', 'M', 'C', 'L', 'I', 'P', '0', '1'};
constexpr const char* kExtension = ".clip";
// 11,520,000 samples, or about 23 MB; load checks this before it allocates, so a damaged count
// cannot demand gigabytes.
constexpr std::uint32_t kMaxSamples = 60u * 192000u;  // a minute at any rate we make
constexpr std::size_t kMaxName = 64;

// Written and read as raw bytes, so the field order, sizes and the machine's byte order are the
// file format.
struct Header {
    char magic[8];
    std::uint64_t version;
    char name[kMaxName];  // zero-padded
    std::uint32_t sampleRate;
    std::uint32_t samples;
    std::uint64_t checksum;
};
// The fields add up to 8 + 8 + 64 + 4 + 4 + 8 = 96, so this also proves there is no padding
// between them.
static_assert(sizeof(Header) == 96);

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Hashes the sample rate first and uses the result as the seed for the samples, so a changed rate
// is caught as well as a changed sample.
std::uint64_t checksumOf(const PcmClip& clip) {
    const std::uint32_t rate = std::uint32_t(clip.sampleRate);
    return fnv1a(clip.samples.data(), clip.samples.size() * sizeof(std::int16_t), fnv1a(&rate, sizeof rate));
}

// Cue names are short identifiers: anything else never becomes part of a path.
bool fileableName(const std::string& name) {
    // Staying below kMaxName leaves at least one zero byte after the name in the header.
    return !name.empty() && name.size() < kMaxName &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

ClipStore::ClipStore(std::filesystem::path folder, std::uint64_t version, Log log)
    : folder_(std::move(folder)), version_(version), log_(std::move(log)) {}

// The version is padded to 16 hex digits: "beep" with version 0x1f becomes
// beep_000000000000001f.clip.
std::filesystem::path ClipStore::pathFor(const std::string& name) const {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%016llx", static_cast<unsigned long long>(version_));
    return folder_ / (name + suffix + kExtension);
}

std::optional<PcmClip> ClipStore::load(const std::string& name) {
    if (!enabled() || !fileableName(name)) return std::nullopt;
    const auto path = pathFor(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not stored yet
    // Damaged files are counted and logged here; a file that is simply absent has already returned
    // as a plain miss.
    auto refuse = [&](const char* why) -> std::optional<PcmClip> {
        ++refused_;
        if (log_) log_("Stored sound clip refused (" + std::string(why) + "), rendered again: " + path.string());
        return std::nullopt;
    };
    Header head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return refuse("cut short");
    // Zero-filled like the stored field, so all 64 bytes can be compared. The name check also
    // tells apart two names that differ only in case where the file system treats them as one
    // path.
    char expected[kMaxName] = {};
    std::memcpy(expected, name.data(), name.size());
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.version != version_ ||
        std::memcmp(head.name, expected, kMaxName) != 0)
        return refuse("not this clip");
    if (head.sampleRate == 0 || head.sampleRate > 192000 || head.samples > kMaxSamples) return refuse("bad size");
    PcmClip clip;
    clip.sampleRate = int(head.sampleRate);
    clip.samples.resize(head.samples);
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()), std::streamsize(head.samples * sizeof(std::int16_t))))
        return refuse("cut short");
    // A clip of 1000 samples must be exactly 96 + 2000 bytes; anything after that is refused.
    if (in.peek() != std::char_traits<char>::eof()) return refuse("longer than its clip");
    if (checksumOf(clip) != head.checksum) return refuse("checksum");
    ++loaded_;
    return clip;
}

void ClipStore::save(const std::string& name, const PcmClip& clip) {
    if (!enabled() || !fileableName(name) || clip.sampleRate <= 0 || clip.samples.size() > kMaxSamples) return;
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, opening the temporary file
    // fails and is caught below.
    std::filesystem::create_directories(folder_, ec);
    const auto path = pathFor(name);
    auto temp = path;
    // The process id keeps two running games from writing into the same temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    auto fail = [&] {
        std::filesystem::remove(temp, ec);
        if (log_) log_("Sound clip could not be stored in " + folder_.string());
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Zero-initialised so that the bytes after the name are zero, as load expects.
        Header head{};
        std::memcpy(head.magic, kMagic, sizeof kMagic);
        head.version = version_;
        std::memcpy(head.name, name.data(), name.size());
        head.sampleRate = std::uint32_t(clip.sampleRate);
        head.samples = std::uint32_t(clip.samples.size());
        head.checksum = checksumOf(clip);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(clip.samples.data()), std::streamsize(clip.samples.size() * sizeof(std::int16_t)));
        // Pushes buffered bytes out before the check, so that a full disk shows up now; the end of
        // this block then closes the file before the rename.
        out.flush();
        if (!out) {
            out.close();
            return fail();
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) return fail();
    ++saved_;
}

std::size_t ClipStore::prune() {
    if (!enabled()) return 0;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%016llx%s", static_cast<unsigned long long>(version_), kExtension);
    std::size_t removed = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        // Kept apart from ec, so trouble with one entry does not disturb the folder's own error
        // state.
        std::error_code fc;
        if (!entry.is_regular_file(fc)) continue;
        const std::string file = entry.path().filename().string();
        const bool clip = entry.path().extension() == kExtension;
        // A temporary file an hour old is what a killed run left; a younger one may be a
        // running game's.
        const bool leftover = file.find(".clip.tmp") != std::string::npos &&
                              entry.last_write_time(fc) + std::chrono::hours(1) < now;
        // The length test comes first because the subtraction would wrap round for a name shorter
        // than the suffix. Temporary files end in .tmp and a number, so they do not count as clips
        // here.
        const bool otherVersion = clip && (file.size() < std::strlen(suffix) ||
                                           file.compare(file.size() - std::strlen(suffix), std::string::npos, suffix) != 0);
        if ((leftover || otherVersion) && std::filesystem::remove(entry.path(), fc)) ++removed;
    }
    return removed;
}

}  // namespace platform::synth
