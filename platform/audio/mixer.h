// The mix of the game's sound: clips played on numbered channels, each with its gain, summed in
// floating point and passed through a peak limiter, so that sounds that start together never
// clip the output. The SDL output renders the device's stream with it; tests render a stretch of
// play into memory with the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/backend.h"

namespace platform {

// Holds the mix under a ceiling: the gain falls ahead of a peak (it looks `lookahead` frames
// ahead, the delay it adds) in a smooth ramp, and rises again over `release` seconds. What comes
// out never exceeds the ceiling.
class PeakLimiter {
public:
    static constexpr double kCeiling = 0.8414;  // -1.5 dBFS

    explicit PeakLimiter(int channels = 2, int sampleRate = 44100, double ceiling = kCeiling, int lookahead = 64,
                         double release = 0.08);
    // Limits `frames` interleaved frames in place (they come out `lookahead` frames later).
    void process(float* samples, std::size_t frames);
    // The gain applied to the last frame put out (1 = none).
    double gain() const { return gain_; }

private:
    int channels_;
    double ceiling_;
    std::size_t lookahead_;
    double releaseStep_;
    std::vector<float> delay_;      // lookahead frames of samples
    std::vector<double> needed_;    // the gain each delayed frame needs
    std::vector<double> held_;      // the least needed gain over a lookahead window, per frame
    std::size_t at_ = 0;
    double heldSum_;
    double gain_ = 1.0;
};

class SoftMixer {
public:
    explicit SoftMixer(int outputRate = 44100, int outputChannels = 2);

    void loadClip(const std::string& name, const PcmClip& clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // Starts `clip` on `channel` from its beginning, in place of what played there.
    bool play(int channel, const std::string& clip, bool loop);
    void stop(int channel);
    // The channel falls silent over `seconds` (a loop ends without a click), then stops.
    void fadeOut(int channel, double seconds);
    // The gain of what plays on `channel`, now and for later plays there.
    void setGain(int channel, float gain);
    bool isPlaying(int channel) const;
    // The bytes the loaded clips' samples take: a clip is kept as its 16-bit samples and turned
    // into floats only as it is mixed, half what floats would hold.
    std::size_t clipBytes() const;

    // Mixes the next `frames` frames (interleaved, outputChannels() samples a frame).
    void render(float* out, std::size_t frames);
    void render(std::int16_t* out, std::size_t frames);

    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }

private:
    struct Clip {
        int rate = 44100;
        std::vector<std::int16_t> samples;
    };
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double pos = 0.0;  // in the clip's samples
        bool loop = false;
        bool playing = false;
        float gain = 1.0f;
        std::size_t fadeLeft = 0, fadeTotal = 0;  // frames of a fade out; 0 = none
    };
    int rate_;
    int channels_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    std::map<int, Voice> voices_;
    PeakLimiter limiter_;
    std::vector<float> scratch_;
};

}  // namespace platform
