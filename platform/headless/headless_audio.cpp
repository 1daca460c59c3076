/*
 * Simulates playback from start times and clip lengths alone. Loading stores a length in clips_,
 * play notes the start in channels_, and isPlaying compares the two with the clock when asked, so
 * nothing has to be updated per frame. The event list is a separate log that keeps growing until
 * cleared.
 */
#include "platform/headless/headless_audio.h"

#include <fstream>

#include "platform/base/toolkit_log.h"

namespace platform {

bool HeadlessAudio::loadClip(const std::string& name, const PcmClip& clip) {
    if (name.empty() || clip.samples.empty() || clip.sampleRate <= 0) return false;
    clips_[name] = clip.seconds();
    pcm_[name] = clip;
    return true;
}

bool HeadlessAudio::loadClipFile(const std::string& name, const std::string& path) {
    if (name.empty()) return false;
    const double wav = wavDurationSeconds(path);
    if (wav >= 0.0) {
        clips_[name] = wav;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    // A negative duration leads here; the file then only has to open.
    if (!in) return false;
    clips_[name] = 1.0;  // a format we do not read: treat it as a one-second cue
    return true;
}

void HeadlessAudio::play(int channel, const std::string& clip, bool loop) {
    // An unknown clip leaves the channel and the event list untouched.
    if (!clips_.count(clip)) {
        toolkitLog("audio: no clip \"" + clip + "\" loaded");
        return;
    }
    const double now = clock_();
    channels_[channel] = Playing{clip, now, loop};
    auto gain = gains_.find(channel);
    // The gain is copied at this moment, so a later setGain does not alter the event; a channel
    // never set plays at 1.
    events_.push_back(AudioEvent{AudioEvent::Kind::Play, clip, channel, loop, now, gain == gains_.end() ? 1.0f : gain->second});
}

void HeadlessAudio::stop(int channel) {
    channels_.erase(channel);
    // Recorded even when the channel was idle.
    events_.push_back(AudioEvent{AudioEvent::Kind::Stop, {}, channel, false, clock_()});
}

void HeadlessAudio::fadeOut(int channel, double seconds) {
    channels_.erase(channel);
    events_.push_back(AudioEvent{AudioEvent::Kind::Stop, {}, channel, false, clock_(), 1.0f, seconds});
}

bool HeadlessAudio::isPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return false;
    if (it->second.loop) return true;
    auto clip = clips_.find(it->second.clip);
    const double length = clip == clips_.end() ? 0.0 : clip->second;
    // A clip of 0.5 s started at 2.0 plays until just before 2.5.
    return clock_() < it->second.start + length;
}

std::vector<std::string> HeadlessAudio::played() const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play) out.push_back(e.clip);
    return out;
}

}  // namespace platform
