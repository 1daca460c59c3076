// A small synthesiser for the game's sound effects and loops.
//
// A Track is a buffer of float samples at 44100 Hz. Tones (an oscillator with an ADSR envelope, an
// optional pitch glide, vibrato and a low-pass filter) are added into it at a start time; note
// lists and arpeggios are tones in a row. Whole-track effects (low-pass, echo, gain) shape the mix,
// and render() or renderAtLoudness() turn it into a platform::PcmClip through a soft limiter, so a
// clip never clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/render/backend.h"

namespace platform::synth {

inline constexpr int kSampleRate = 44100;

// Rendering that can be given up half-way: while a StopWhen lives on a thread, the tones, effects
// and renders made on that thread ask it every kStopBlock samples (and before each pass over a
// whole track) and throw Stopped once it answers true, so a worker rendering for a game that is
// closing lets go within a block. A thread without one is never asked.
struct Stopped {};
inline constexpr std::size_t kStopBlock = 4096;

class StopWhen {
public:
    explicit StopWhen(std::function<bool()> asked);
    ~StopWhen();
    StopWhen(const StopWhen&) = delete;
    StopWhen& operator=(const StopWhen&) = delete;

private:
    std::function<bool()> asked_;
    const std::function<bool()>* outer_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack and decay times in seconds, the sustain level (0..1 of the peak), and the release time that
// follows the end of the held part of a tone.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.08;

    // The level at t seconds after the tone began, for a tone held `held` seconds.
    double level(double t, double held) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    double start = 0.0;    // seconds into the track
    double length = 0.2;   // seconds held; the release comes after
    double freq = 440.0;   // Hz at the start
    double freqEnd = 0.0;  // Hz at the end of the held part (an exponential glide); 0 keeps freq
    double gain = 0.5;     // peak amplitude
    Envelope env;
    double duty = 0.5;          // share of the period a square wave is high
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double lowpassHz = 0.0;     // cut-off of the tone's own filter at its start; 0 = no filter
    double lowpassEndHz = 0.0;  // cut-off at the end of the held part; 0 keeps lowpassHz
    std::uint32_t seed = 1;     // for noise

    double seconds() const { return length + env.release; }
};

// A note of a sequence: a MIDI note number (69 = A4 = 440 Hz), when it starts relative to the
// sequence, how long it is held, and a gain factor on the voice's gain.
struct Note {
    double midi;
    double start;
    double length;
    double gain = 1.0;
};

double midiHz(double midi);

// A smooth limiter: samples below `knee` * ceiling pass unchanged, louder ones bend towards the
// ceiling and never reach it.
float softLimit(float x, float ceiling = 0.98f, float knee = 0.7f);

class Track {
public:
    explicit Track(double seconds = 0.0);

    // Adds a tone; the track grows when the tone runs past its end.
    void add(const Tone& tone);
    // Plays the notes with `voice` as the sound of each (its start is the sequence's start).
    void play(const Tone& voice, std::initializer_list<Note> notes);
    void play(const Tone& voice, const std::vector<Note>& notes);
    // Notes `root` + each interval, one every `step` seconds, each held `hold` seconds.
    void arpeggio(const Tone& voice, double root, std::initializer_list<double> intervals, double step, double hold);

    // Mixes another track in at `at` seconds.
    void mix(const Track& other, double gain = 1.0, double at = 0.0);
    // A two-pole low-pass over the whole track.
    void lowpass(double hz);
    // A feedback echo: each repeat `delay` seconds later and `feedback` times as loud.
    void echo(double delay, double feedback, double wet = 1.0);
    void gain(double g);
    // For a loop of `seconds`: whatever rings past the loop's end is folded back onto its start,
    // so the loop repeats without a click, and the track is cut to that length.
    void foldLoop(double seconds);
    // Pads or cuts the track to `seconds`.
    void resize(double seconds);

    double seconds() const { return double(data_.size()) / kSampleRate; }
    float peak() const;
    const std::vector<float>& samples() const { return data_; }
    std::vector<float>& samples() { return data_; }

    // Scales the track so its peak is `normalizeTo` (unless 0), passes it through the soft limiter
    // and converts it to 16-bit PCM.
    PcmClip render(double normalizeTo = 0.8) const;
    // Takes away the steady offset (a high-pass at kOffsetHighpassHz; a folded loop still joins
    // its start), scales the track to `lufs` of loudness (measure.h), passes it through the soft
    // limiter under kRenderCeiling and converts it to 16-bit PCM.
    PcmClip renderAtLoudness(double lufs) const;
    static constexpr double kOffsetHighpassHz = 20.0;
    static constexpr double kRenderCeiling = 0.891;  // -1 dBFS

private:
    void ensure(std::size_t n);
    PcmClip limited(const std::vector<float>& samples, double scale, double ceiling) const;
    std::vector<float> data_;
    bool loop_ = false;  // folded into a loop
};

}  // namespace platform::synth
