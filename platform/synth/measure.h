// Measures of a sound: its loudness as a listener hears it (the K-weighted, gated loudness of
// broadcast practice, in LUFS), its peak, its steady offset, how much of its energy lies below a
// frequency and what a high-pass (a phone speaker's reach) leaves of it. The synthesiser renders
// its cues to a loudness with these, and tools/cue_report prints them for every cue.
//
// A mono sound is measured as it is played: the same on both channels of a stereo output.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::synth {

// A second-order filter section (direct form I), run sample by sample.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // A Butterworth high-pass (12 dB an octave below `hz`).
    static Biquad highpass(double hz, int sampleRate);
};

// The integrated loudness in LUFS of a mono sound played on both channels: K-weighted, in blocks
// of 400 ms every 100 ms (one block of the whole sound when it is shorter), gated at -70 LUFS and
// 10 LU under the loudness of the blocks above that. -inf for silence.
double loudnessLufs(std::span<const float> mono, int sampleRate);

// The loudest sample's magnitude (1 = full scale).
double peakOf(std::span<const float> mono);
// The mean of the samples: the steady offset (0 for none).
double dcOffset(std::span<const float> mono);
// The share (0..1) of the sound's energy in its spectrum below `hz`.
double shareBelow(std::span<const float> mono, double hz, int sampleRate);
// The change of energy in dB (negative: lost) through a high-pass at `hz`.
double lossThroughHighpass(std::span<const float> mono, double hz, int sampleRate);

// In place: a high-pass at `hz`. For a loop the filter first runs once over the loop, so that
// the filtered loop still joins its start without a click.
void highpassInPlace(std::vector<float>& samples, double hz, int sampleRate, bool loop);

// Decibels of a level (1 = 0 dB); -inf for 0.
double decibels(double level);
std::vector<float> toFloat(std::span<const std::int16_t> pcm);

}  // namespace platform::synth
