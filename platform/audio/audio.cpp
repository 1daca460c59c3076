/*
 * Loads named clips into the audio output, measures WAV files and plays clips for scene objects.
 * An AudioSource plays its own clip on one channel and short overlapping sounds on a small set of
 * voices. Both are acquired from the app's shared channels on first need, reused while the source
 * lives and released in onDestroy. A copied source takes over the clip and loop flag but not the
 * channel or voices, so two sources don't drive the same ones.
 */
#include "platform/audio/audio.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/files/asset_root.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/base/toolkit_log.h"

namespace platform {

AudioClip AudioClip::fromPcm(AudioOutput& out, std::string name, const PcmClip& pcm) {
    AudioClip c;
    // On failure the caller gets a default clip and a log line, not an exception.
    if (name.empty() || !out.loadClip(name, pcm)) {
        toolkitLog("audio clip \"" + name + "\" could not be loaded");
        return c;
    }
    c.name_ = std::move(name);
    c.seconds_ = pcm.seconds();
    return c;
}

AudioClip AudioClip::fromFile(AudioOutput& out, std::string name, const std::string& path) {
    AudioClip c;
    const std::string full = assetPath(path);
    if (name.empty() || !out.loadClipFile(name, full)) {
        toolkitLog("audio clip \"" + name + "\" could not be loaded from " + full);
        return c;
    }
    c.name_ = std::move(name);
    c.seconds_ = wavDurationSeconds(full);
    return c;
}

// Walks the RIFF chunks until "data" and divides its size by the byte rate from "fmt ": 352800
// bytes at 176400 per second give 2.0 seconds. Returns -1 if the file can't be read or "data"
// comes before a usable "fmt ".
double wavDurationSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0;
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1.0;
    // Assembled byte by byte because WAV sizes are little-endian whatever the machine's own order.
    auto le32 = [](const unsigned char* b) {
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    };
    std::uint32_t byteRate = 0;
    // The limit ends the walk in a malformed file with endless tiny chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return -1.0;
        const std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1.0;
            byteRate = le32(fmt + 8);
            // Skips the rest of a longer format chunk, plus the pad byte that follows a chunk of
            // odd size. For size 18 that is 2 bytes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            return byteRate ? double(size) / byteRate : -1.0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1.0;
}

// --- sources ---------------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& o) : CloneableComponent<AudioSource>(o), clip_(o.clip_), loop_(o.loop_) {}

AudioSource::~AudioSource() = default;

AudioOutput* AudioSource::output() const { return &app().backend().audio(); }

void AudioSource::play() {
    if (!clip_.valid()) {
        toolkitLog("audio source on \"" + object().name() + "\" has no clip to play");
        return;
    }
    if (muted_) {
        // A loop requested while muted is remembered and starts on unmuting; a sound that doesn't
        // loop is dropped.
        loopWaiting_ = loop_;
        return;
    }
    // The channel is kept after the first play, so playing again reuses it.
    if (channel_ < 0) channel_ = app().audioChannels().acquire();
    output()->setGain(channel_, gain_);
    output()->play(channel_, clip_.name(), loop_);
}

void AudioSource::playOnce(const AudioClip& clip, float gain) {
    if (!clip.valid() || muted_) return;
    // A free voice if there is one, else a new one while under the limit, else the oldest.
    auto it = voices_.begin();
    while (it != voices_.end() && output()->isPlaying(*it)) ++it;
    int voice;
    if (it != voices_.end()) {
        voice = *it;
        voices_.erase(it);
    } else if (static_cast<int>(voices_.size()) < kOneShotVoices) {
        voice = app().audioChannels().acquire();
    } else {
        voice = voices_.front();
        voices_.erase(voices_.begin());
    }
    voices_.push_back(voice);  // the most recently used voice goes last
    output()->setGain(voice, gain);
    output()->play(voice, clip.name(), false);
}

void AudioSource::playLooping(const AudioClip& clip) {
    clip_ = clip;
    loop_ = true;
    play();
}

void AudioSource::stop() {
    // Forgets a waiting loop too, or one stopped while muted would start again on unmuting.
    loopWaiting_ = false;
    if (channel_ >= 0) output()->fadeOut(channel_, kFadeSeconds);
    for (int voice : voices_) output()->fadeOut(voice, kFadeSeconds);
}

void AudioSource::setMuted(bool on) {
    if (on == muted_) return;
    if (on) {
        // Must be read before stop(), which fades the channel and clears loopWaiting_; that is why
        // the flag is set only after it.
        const bool looping = loop_ && channel_ >= 0 && output()->isPlaying(channel_);
        stop();
        loopWaiting_ = looping;
        muted_ = true;
    } else {
        // Cleared before play(), which would otherwise see the source as muted and start nothing.
        muted_ = false;
        if (loopWaiting_) play();
        loopWaiting_ = false;
    }
}

bool AudioSource::isPlaying() const {
    if (channel_ >= 0 && output()->isPlaying(channel_)) return true;
    for (int voice : voices_) {
        if (output()->isPlaying(voice)) return true;
    }
    return false;
}

void AudioSource::onDestroy() {
    stop();
    if (channel_ >= 0) app().audioChannels().release(channel_);
    for (int voice : voices_) app().audioChannels().release(voice);
    // Forgets the released channels, which may now belong to another source.
    channel_ = -1;
    voices_.clear();
}

}  // namespace platform
