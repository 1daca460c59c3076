/*
 * Measures and filters rendered audio: loudness, peak, offset, and how much of the energy lies in
 * the low frequencies. Loudness runs the samples through two weighting filters and averages the
 * power of overlapping blocks that pass two gates. The low-frequency checks take two routes, one
 * summing spectrum bins from fft, the other comparing energy before and after a high-pass. Where
 * silence has no finite level, the result is minus infinity.
 */
#include "platform/synth/measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace platform::synth {
namespace {

constexpr double kPi = 3.141592653589793;

// The two stages of the K-weighting, designed for any sample rate from their analogue forms: a
// high shelf of about +4 dB above 1.5 kHz (the head), then a high-pass near 38 Hz.
Biquad kShelf(int sampleRate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / sampleRate);
    // vh is the gain far above the corner, 10^(4/20) or about 1.585; the coefficients leave a
    // constant signal at gain 1.
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad kHighpass(int sampleRate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // The numerator sums to zero, which removes any constant offset. It is not divided by a0,
    // unlike in Biquad::highpass, so the gain at the top is a0, about 1.005 at 48 kHz.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

double energy(std::span<const float> s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return e;
}

// In-place, unscaled forward transform. The length must be a power of two, since both the
// reordering and the doubling of len rely on it.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j counts with its bits reversed: for n = 8, i = 1 meets j = 4. Swapping only when i < j
    // keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                // Both old values are copied before either slot is overwritten.
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

}  // namespace

Biquad Biquad::highpass(double hz, int sampleRate) {
    const double q = 0.7071067811865476;
    // The clamp keeps tan away from its pole at half the sample rate; at 48 kHz the cutoff stays
    // within 1 to 21600 Hz.
    const double k = std::tan(kPi * std::clamp(hz, 1.0, sampleRate * 0.45) / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = 1.0 / a0;
    f.b1 = -2.0 / a0;
    f.b2 = 1.0 / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

// Takes an amplitude, not a power, hence the factor 20: 0.5 gives about -6.02.
double decibels(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

std::vector<float> toFloat(std::span<const std::int16_t> pcm) {
    std::vector<float> out(pcm.size());
    // -32768 becomes exactly -1, and 32767 just under 1.
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = float(pcm[i] / 32768.0);
    return out;
}

double loudnessLufs(std::span<const float> mono, int sampleRate) {
    const double silence = -std::numeric_limits<double>::infinity();
    if (mono.empty() || sampleRate <= 0) return silence;
    Biquad shelf = kShelf(sampleRate), hp = kHighpass(sampleRate);
    std::vector<double> weighted(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const double y = hp.run(shelf.run(mono[i]));
        weighted[i] = y * y;
    }
    // running sums make each block's mean square one subtraction
    std::vector<double> sum(weighted.size() + 1, 0.0);
    for (std::size_t i = 0; i < weighted.size(); ++i) sum[i + 1] = sum[i] + weighted[i];
    // At 48 kHz a block is 19200 samples and the hop 4800, so neighbours overlap by three
    // quarters. A shorter clip is measured as one block of its own length.
    const std::size_t block = std::min(weighted.size(), std::size_t(0.4 * sampleRate));
    // At least 1, because a hop of 0 would never end the loop below.
    const std::size_t hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> power;  // of both channels, per block
    for (std::size_t at = 0; at + block <= weighted.size(); at += hop)
        power.push_back(2.0 * (sum[at + block] - sum[at]) / double(block));
    auto lufs = [](double p) { return -0.691 + 10.0 * std::log10(p); };
    auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double p : power)
            if (p > 0 && lufs(p) > gate) {
                total += p;
                ++n;
            }
        return n ? total / n : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return silence;
    // The second gate sits 10 dB below the mean of the blocks that passed the first. Block powers
    // 0.1 and 0.001 average 0.0505, or -13.66, so the gate is -23.66; the quieter block at -30.69
    // drops out and the result is -10.69.
    const double relative = gatedMean(lufs(absolute) - 10.0);
    return relative > 0 ? lufs(relative) : silence;
}

double peakOf(std::span<const float> mono) {
    double p = 0;
    for (float v : mono) p = std::max(p, double(std::fabs(v)));
    return p;
}

double dcOffset(std::span<const float> mono) {
    if (mono.empty()) return 0.0;
    double s = 0;
    for (float v : mono) s += v;
    return s / double(mono.size());
}

// Pads with zeros to a power of two: 1000 samples become 1024, which at 48 kHz puts bins 46.875 Hz
// apart, so a limit of 100 Hz takes bins 0 to 2. Silence gives 0.
double shareBelow(std::span<const float> mono, double hz, int sampleRate) {
    std::size_t n = 1;
    while (n < mono.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < mono.size(); ++i) a[i] = mono[i];
    fft(a);
    double below = 0, total = 0;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        // Real input mirrors its upper half, so inner bins count twice; the first and the middle
        // bin have no twin.
        const double e = std::norm(a[k]) * (k == 0 || k == n / 2 ? 1.0 : 2.0);
        total += e;
        if (double(k) * sampleRate / double(n) < hz) below += e;
    }
    return total > 0 ? below / total : 0.0;
}

// Answers in decibels, zero or below for a plain loss: half the energy left is about -3. It works
// on a copy because the filter overwrites its input.
double lossThroughHighpass(std::span<const float> mono, double hz, int sampleRate) {
    std::vector<float> filtered(mono.begin(), mono.end());
    highpassInPlace(filtered, hz, sampleRate, false);
    const double before = energy(mono), after = energy(filtered);
    if (before <= 0) return 0.0;
    return after > 0 ? 10.0 * std::log10(after / before) : -std::numeric_limits<double>::infinity();
}

void highpassInPlace(std::vector<float>& samples, double hz, int sampleRate, bool loop) {
    Biquad f = Biquad::highpass(hz, sampleRate);
    // For a loop, a first pass only warms up the filter's state and leaves the samples alone, so
    // the start is filtered as if the end had just played and the seam stays continuous.
    if (loop)
        for (float v : samples) f.run(v);
    for (float& v : samples) v = float(f.run(v));
}

}  // namespace platform::synth
