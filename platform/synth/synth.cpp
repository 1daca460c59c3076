/*
 * Builds sounds in a buffer of float samples and turns them into 16-bit PCM. Track::play and
 * Track::arpeggio expand notes into tones for Track::add, which runs oscillator, filter and
 * envelope sample by sample and sums the result into data_; the whole-track effects then rewrite
 * that buffer in place. Both renders leave the track unchanged and end in limited(). A StopWhen
 * sets a thread-local pointer through which askStop() can break off the work by throwing Stopped,
 * leaving in the track whatever was already written.
 */
#include "platform/synth/synth.h"

#include "platform/synth/measure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

thread_local const std::function<bool()>* tStopAsked = nullptr;

void askStop() {
    if (tStopAsked && (*tStopAsked)()) throw Stopped{};
}

// Smooths the steps of square and saw waves so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
    // t is the phase since the step and dt the phase per sample, so only samples next to a step
    // change. With dt 0.01, phase 0.005 gives -0.25, which turns a square's 1 into 0.75.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Noise {
    std::uint32_t s;
    double next() {
        // Zero would stay zero through these shifts, so the state must start non-zero; add() turns
        // a seed of 0 into 1.
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s) / 2147483647.5 - 1.0;
    }
};

double onePoleCoeff(double hz) {
    hz = std::clamp(hz, 1.0, kSampleRate * 0.45);
    return 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

}  // namespace

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float softLimit(float x, float ceiling, float knee) {
    // The two pieces meet at the knee with the same slope, so the curve has no corner. With the
    // defaults the knee is 0.686, and 1.0 becomes 0.686 + 0.294 * tanh(1.068), about 0.918.
    const float t = ceiling * knee;
    const float a = std::fabs(x);
    if (a <= t) return x;
    const float over = (a - t) / (ceiling - t);
    const float y = t + (ceiling - t) * std::tanh(over);
    return x < 0 ? -y : y;
}

double Envelope::level(double t, double held) const {
    auto stage = [this](double u) {
        if (u < 0) return 0.0;
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) {
            // falls fast at first and slows towards the sustain level, as a struck string does
            const double k = 1.0 - u / decay;
            return sustain + (1.0 - sustain) * k * k;
        }
        return sustain;
    };
    if (t < held) return stage(t);
    // The release starts from the level reached when the hold ended, even in mid-attack, so a
    // short note does not jump. The default envelope held for 0.2 s falls from 0.7 to 0.175 after
    // 0.04 s.
    const double from = stage(held);
    const double r = t - held;
    if (release <= 0 || r >= release) return 0.0;
    // An exponential-looking fall that still reaches zero at the end of the release.
    const double k = 1.0 - r / release;
    return from * k * k;
}

Track::Track(double seconds) : data_(std::size_t(std::max(0.0, seconds) * kSampleRate + 0.5), 0.f) {}

// Nested scopes form a chain: the inner one alone is asked while it lives, then the outer returns.
// The pointer refers to this object's own member, so scopes must end in reverse order on their own
// thread.
StopWhen::StopWhen(std::function<bool()> asked) : asked_(std::move(asked)), outer_(tStopAsked) { tStopAsked = &asked_; }

StopWhen::~StopWhen() { tStopAsked = outer_; }

void Track::ensure(std::size_t n) {
    if (data_.size() < n) data_.resize(n, 0.f);
}

void Track::add(const Tone& tone) {
    const std::size_t first = std::size_t(std::max(0.0, tone.start) * kSampleRate + 0.5);
    const std::size_t count = std::size_t(tone.seconds() * kSampleRate + 0.5);
    ensure(first + count);

    const double f0 = std::max(1.0, tone.freq);
    const double f1 = tone.freqEnd > 0 ? tone.freqEnd : f0;
    const double c0 = tone.lowpassHz;
    const double c1 = tone.lowpassEndHz > 0 ? tone.lowpassEndHz : c0;
    Noise noise{tone.seed ? tone.seed : 1u};
    const std::size_t heldSamples = std::size_t(std::max(0.0, tone.length) * kSampleRate);
    // the glide and the filter sweep are exponential: one constant factor per held sample
    const double glideStep = heldSamples ? std::pow(f1 / f0, 1.0 / double(heldSamples)) : 1.0;
    const bool sweep = c0 > 0 && c1 != c0;
    const double sweepStep = (sweep && heldSamples) ? std::pow(std::max(1.0, c1) / std::max(1.0, c0), 1.0 / double(heldSamples)) : 1.0;
    double baseHz = f0, cutoff = c0, a = c0 > 0 ? onePoleCoeff(c0) : 0.0;
    double phase = 0.0, lp1 = 0.0, lp2 = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kStopBlock == 0) askStop();
        const double t = double(i) / kSampleRate;
        double hz = baseHz;
        // hz was taken before this step, so sample 0 sounds at f0 and the release stays at f1.
        // From 440 to 880 Hz over 0.2 s there are 8820 steps, passing 622 Hz halfway.
        if (i < heldSamples) {
            baseHz *= glideStep;
            if (sweep) {
                cutoff *= sweepStep;
                if ((i & 15) == 0) a = onePoleCoeff(cutoff);
            }
        }
        if (tone.vibratoHz > 0 && tone.vibratoCents != 0)
            hz *= std::exp2(tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
        // Half a period per sample is the highest pitch the rate can carry; the cap also lets the
        // single subtraction below keep phase under 1.
        const double dt = std::min(0.5, hz / kSampleRate);

        double v = 0.0;
        switch (tone.wave) {
            case Wave::Sine: v = std::sin(kTwoPi * phase); break;
            case Wave::Square: {
                v = phase < tone.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // The falling edge lies at duty, so the phase is shifted to count from there: duty
                // 0.25 at phase 0.3 gives 0.05.
                v -= polyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
                break;
            }
            case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
            case Wave::Noise: v = noise.next(); break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;

        if (c0 > 0) {
            lp1 += a * (v - lp1);
            lp2 += a * (lp1 - lp2);
            v = lp2;
        }
        data_[first + i] += float(v * tone.gain * tone.env.level(t, tone.length));
    }
}

void Track::play(const Tone& voice, std::initializer_list<Note> notes) {
    play(voice, std::vector<Note>(notes));
}

void Track::play(const Tone& voice, const std::vector<Note>& notes) {
    std::uint32_t seed = voice.seed;
    for (const Note& n : notes) {
        Tone t = voice;
        // A glide is kept as an interval: a voice going from 440 to 880 Hz plays note 57 from 220
        // to 440 Hz. The filter cut-offs do not follow the note.
        const double ratio = voice.freqEnd > 0 ? voice.freqEnd / voice.freq : 1.0;
        t.freq = midiHz(n.midi);
        t.freqEnd = voice.freqEnd > 0 ? t.freq * ratio : 0.0;
        t.start = voice.start + n.start;
        t.length = n.length;
        t.gain = voice.gain * n.gain;
        t.seed = seed = seed * 1664525u + 1013904223u;
        add(t);
    }
}

void Track::arpeggio(const Tone& voice, double root, std::initializer_list<double> intervals, double step,
                     double hold) {
    std::vector<Note> notes;
    double at = 0.0;
    for (double iv : intervals) {
        notes.push_back({root + iv, at, hold});
        at += step;
    }
    play(voice, notes);
}

void Track::mix(const Track& other, double g, double at) {
    const std::size_t first = std::size_t(std::max(0.0, at) * kSampleRate + 0.5);
    ensure(first + other.data_.size());
    askStop();
    for (std::size_t i = 0; i < other.data_.size(); ++i) data_[first + i] += float(other.data_[i] * g);
}

void Track::lowpass(double hz) {
    const double a = onePoleCoeff(hz);
    double y1 = 0.0, y2 = 0.0;
    askStop();
    for (float& s : data_) {
        y1 += a * (s - y1);
        y2 += a * (y1 - y2);
        s = float(y2);
    }
}

void Track::echo(double delay, double feedback, double wet) {
    const std::size_t d = std::max<std::size_t>(1, std::size_t(delay * kSampleRate));
    askStop();
    std::vector<float> tail(data_.size(), 0.f);
    // Feeding tail into itself makes the repeats: with feedback 0.5 a click of 1 returns as 0.5,
    // then 0.25. The track does not grow, so repeats past its end are lost unless resize() made
    // room first.
    for (std::size_t i = d; i < data_.size(); ++i)
        tail[i] = float((data_[i - d] + tail[i - d]) * feedback);
    for (std::size_t i = 0; i < data_.size(); ++i) data_[i] += float(tail[i] * wet);
}

void Track::gain(double g) {
    askStop();
    for (float& s : data_) s = float(s * g);
}

void Track::foldLoop(double seconds) {
    const std::size_t n = std::size_t(seconds * kSampleRate + 0.5);
    if (n == 0) return;
    ensure(n);
    // The modulo also folds a ring longer than one loop: with n = 4, samples 4 and 8 both land on
    // 0. Call echo() before folding, as its repeats do not wrap round.
    for (std::size_t i = n; i < data_.size(); ++i) data_[i % n] += data_[i];
    data_.resize(n);
    loop_ = true;
}

void Track::resize(double seconds) { data_.resize(std::size_t(std::max(0.0, seconds) * kSampleRate + 0.5), 0.f); }

float Track::peak() const {
    float p = 0.f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

PcmClip Track::limited(const std::vector<float>& samples, double scale, double ceiling) const {
    PcmClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % kStopBlock == 0) askStop();
        const float s = softLimit(float(samples[i] * scale), float(ceiling));
        clip.samples[i] = std::int16_t(std::lround(s * 32767.0f));
    }
    return clip;
}

PcmClip Track::render(double normalizeTo) const {
    const float p = peak();
    // A silent track has no peak to divide by and keeps scale 1. The limiter comes after, so the
    // default 0.8, above its knee, ends near 0.795.
    const double scale = (normalizeTo > 0 && p > 0) ? normalizeTo / p : 1.0;
    return limited(data_, scale, 0.98);
}

PcmClip Track::renderAtLoudness(double lufs) const {
    askStop();
    std::vector<float> s = data_;
    highpassInPlace(s, kOffsetHighpassHz, kSampleRate, loop_);
    askStop();
    const double now = loudnessLufs(s, kSampleRate);
    // Silence measures -inf and stays unscaled. Going from -20 to -14 LUFS takes a factor of
    // 10^(6/20), about 2; limiting the peaks afterwards can leave the clip slightly quieter than
    // asked.
    const double scale = std::isfinite(now) ? std::pow(10.0, (lufs - now) / 20.0) : 1.0;
    return limited(s, scale, kRenderCeiling);
}

}  // namespace platform::synth
