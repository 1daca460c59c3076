/*
 * Keeps clips by name as shared 16-bit samples and mixes them through numbered voices, each with
 * its own read position, gain and fade. The playback calls only change a voice's state; render
 * resamples the playing voices into one sum and passes it through the limiter. The limiter carries
 * its delay from one render to the next, so sound comes out its lookahead late. Nothing here
 * locks, so calls on one mixer must not overlap.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(int channels, int sampleRate, double ceiling, int lookahead, double release)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      lookahead_(std::size_t(std::max(1, lookahead))),
      releaseStep_(1.0 / std::max(1.0, release * sampleRate)),
      delay_(lookahead_ * std::size_t(channels_), 0.f),
      needed_(lookahead_ + 1, 1.0),
      held_(lookahead_, 1.0),
      heldSum_(double(lookahead_)) {}

// The gain of a frame is the mean of the least needed gains of the `lookahead` windows that end
// from that frame to `lookahead` frames later; every one of those windows holds the frame, so the
// mean is never above what the frame needs, and it moves in a ramp rather than a step.
void PeakLimiter::process(float* samples, std::size_t frames) {
    const std::size_t n = lookahead_;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * std::size_t(channels_);
        double loudest = 0;
        // One gain serves all channels of a frame, taken from the loudest, so limiting does not
        // shift the stereo balance.
        for (int c = 0; c < channels_; ++c) loudest = std::max(loudest, double(std::fabs(frame[c])));
        const std::size_t slot = at_ % n;
        // needed_ keeps n + 1 values: the window of the frame coming in and the n before it
        needed_[at_ % (n + 1)] = loudest > ceiling_ ? ceiling_ / loudest : 1.0;
        // With a ceiling of 0.8414, a peak of 1.6828 needs 0.5. That stays the least for 65
        // frames, so at a lookahead of 64 the mean drops by 1/128 a frame and reaches 0.5 just
        // before the peak leaves the delay.
        const double least = *std::min_element(needed_.begin(), needed_.end());
        heldSum_ += least - held_[slot];
        held_[slot] = least;
        const double target = std::min(1.0, heldSum_ / double(n));
        // A fall is taken at once, since the ramp must be down when the peak comes out; a rise is
        // held to releaseStep_ a frame.
        gain_ = target < gain_ ? target : std::min(target, gain_ + releaseStep_);
        for (int c = 0; c < channels_; ++c) {
            float& delayed = delay_[slot * std::size_t(channels_) + std::size_t(c)];
            const float out = float(delayed * gain_);
            delayed = frame[c];
            frame[c] = std::clamp(out, float(-ceiling_), float(ceiling_));
        }
        ++at_;
    }
}

SoftMixer::SoftMixer(int outputRate, int outputChannels)
    : rate_(outputRate > 0 ? outputRate : 44100),
      channels_(std::max(1, outputChannels)),
      limiter_(channels_, rate_) {}

// A voice still playing an older clip of this name shares ownership of it, so replacing the map
// entry leaves that voice's samples alive.
void SoftMixer::loadClip(const std::string& name, const PcmClip& pcm) {
    auto clip = std::make_shared<Clip>();
    clip->rate = pcm.sampleRate > 0 ? pcm.sampleRate : 44100;
    clip->samples = pcm.samples;
    clips_[name] = std::move(clip);
}

std::size_t SoftMixer::clipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips_) bytes += clip->samples.size() * sizeof(clip->samples[0]);
    return bytes;
}

bool SoftMixer::play(int channel, const std::string& name, bool loop) {
    auto it = clips_.find(name);
    if (it == clips_.end() || it->second->samples.empty()) return false;
    Voice& v = voices_[channel];
    v.clip = it->second;
    v.pos = 0.0;
    v.loop = loop;
    v.playing = true;
    // Without this, a play on a fading channel would inherit the fade and fall silent.
    v.fadeLeft = v.fadeTotal = 0;
    return true;
}

void SoftMixer::stop(int channel) {
    auto it = voices_.find(channel);
    if (it != voices_.end()) it->second.playing = false;
}

void SoftMixer::fadeOut(int channel, double seconds) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !it->second.playing) return;
    const std::size_t frames = std::size_t(std::max(0.0, seconds) * rate_);
    if (frames == 0) {
        it->second.playing = false;
        return;
    }
    // a fade under way only ever gets shorter
    if (it->second.fadeLeft == 0 || frames < it->second.fadeLeft) it->second.fadeLeft = it->second.fadeTotal = frames;
}

void SoftMixer::setGain(int channel, float gain) { voices_[channel].gain = std::max(0.f, gain); }

bool SoftMixer::isPlaying(int channel) const {
    auto it = voices_.find(channel);
    return it != voices_.end() && it->second.playing;
}

void SoftMixer::render(float* out, std::size_t frames) {
    std::fill(out, out + frames * std::size_t(channels_), 0.f);
    for (auto& [channel, v] : voices_) {
        if (!v.playing) continue;
        const std::vector<std::int16_t>& s = v.clip->samples;
        // A sample as a float in -1..1 (a power of two apart, so exactly the value it stands for).
        const auto at = [&](std::size_t k) { return float(s[k]) * (1.0f / 32768.0f); };
        const double size = double(s.size());
        // A 22050 Hz clip on a 44100 Hz output moves 0.5 samples a frame, so every other frame
        // falls halfway between two samples.
        const double step = double(v.clip->rate) / rate_;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.pos >= size) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: 100.5 in a 100-sample clip goes
                // on at 0.5.
                v.pos = std::fmod(v.pos, size);
            }
            const std::size_t i = std::size_t(v.pos);
            const double frac = v.pos - double(i);
            const std::size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float a = at(i), b = at(next);
            double x = (a + (b - a) * frac) * v.gain;
            if (v.fadeTotal) {
                // Squared, so halfway through the fade a quarter of the level is left.
                const double k = double(v.fadeLeft) / double(v.fadeTotal);
                x *= k * k;
                if (--v.fadeLeft == 0) {
                    v.playing = false;
                    v.fadeTotal = 0;
                    break;
                }
            }
            for (int c = 0; c < channels_; ++c) out[f * std::size_t(channels_) + std::size_t(c)] += float(x);
            v.pos += step;
        }
    }
    // Runs even when no voice plays, so that what the delay still holds comes out.
    limiter_.process(out, frames);
}

void SoftMixer::render(std::int16_t* out, std::size_t frames) {
    scratch_.resize(frames * std::size_t(channels_));
    render(scratch_.data(), frames);
    for (std::size_t i = 0; i < scratch_.size(); ++i) out[i] = std::int16_t(std::lround(scratch_[i] * 32767.0f));
}

}  // namespace platform
