/*
 * Synthesises the game's audio cues as PCM clips, from recipes written in notes and noise. A cue
 * reaches `makeCue` by value or by name; `recipe` picks the function that fills a `Track`, and the
 * track is rendered at the loudness `loudnessOf` gives. The recipes call small instruments, which
 * add tones to the track handed to them, with times in seconds from its start and pitches as MIDI
 * notes or in Hz. Loops are written on a track longer than the loop and call `foldLoop` as their
 * last step. Nothing is kept between calls, and the noise seeds are fixed by the code, so a cue is
 * built from the same tones each time.
 */
#include "assets/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/synth/synth.h"

namespace sounds {
namespace {

using platform::synth::Envelope;
using platform::synth::midiHz;
using platform::synth::Note;
using platform::synth::Tone;
using platform::synth::Track;
using platform::synth::Wave;

// Note numbers used below.
enum : int { C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59 };
// Only natural notes have names; a recipe writes a sharp or flat as an offset, such as F4 + 1 or
// B3 - 1.
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, D6 = 86, E6 = 88, G6 = 91;
// Below the lowest MIDI note, 0, so it can't be mistaken for a pitch.
constexpr int R = -1;  // a rest in a melody

// Sets only the timbre of a tone; frequency, start, length and any glide or vibrato are left for
// the caller to fill in before adding it.
Tone voice(Wave w, double gain, Envelope env, double lowpass = 0.0) {
    Tone t;
    t.wave = w;
    t.gain = gain;
    t.env = env;
    t.lowpassHz = lowpass;
    return t;
}

// --- instruments --------------------------------------------------------------------------------

// A small bell: a few partials that die away at their own pace.
void bell(Track& tr, double midi, double at, double len, double gain) {
    const double hz = midiHz(midi);
    // Each row is a multiple of the base frequency, a share of the gain and a share of the length.
    // With a gain of 0.4 and a length of 0.5 s, the last partial gets 0.048 and 0.1 s, so the high
    // ones go first. The ratios 3.01 and 4.2 lie off the harmonic series, which gives the metallic
    // colour.
    const std::array<std::array<double, 3>, 4> partials = {{{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.01, 0.22, 0.35}, {4.2, 0.12, 0.2}}};
    for (const auto& p : partials) {
        Tone t = voice(Wave::Sine, gain * p[1], {0.002, len * p[2], 0.0, 0.02});
        t.freq = hz * p[0];
        t.start = at;
        t.length = len * p[2];
        tr.add(t);
    }
}

// A plucked note, like a marimba or a pizzicato string.
void pluck(Track& tr, double midi, double at, double len, double gain, double bright = 2400) {
    Tone t = voice(Wave::Triangle, gain, {0.003, len, 0.0, 0.03}, bright);
    t.freq = midiHz(midi);
    t.start = at;
    t.length = len;
    tr.add(t);
    // A sine an octave up, at half the gain and half the length, sharpens the start of the note
    // and then leaves the triangle to ring alone.
    Tone s = voice(Wave::Sine, gain * 0.5, {0.002, len * 0.5, 0.0, 0.02});
    s.freq = midiHz(midi + 12);
    s.start = at;
    s.length = len * 0.5;
    tr.add(s);
}

// A soft square lead with a little vibrato.
void lead(Track& tr, double midi, double at, double len, double gain, double bright = 3000) {
    Tone t = voice(Wave::Square, gain, {0.01, 0.08, 0.6, 0.06}, bright);
    t.freq = midiHz(midi);
    t.start = at;
    t.length = len;
    t.duty = 0.3;
    t.vibratoHz = 5.5;
    t.vibratoCents = 12;
    tr.add(t);
}

// A coin pickup: a short B5 that jumps a fourth to a longer E6. `lift` moves both notes by that
// many semitones.
void coin(Track& tr, double at, double gain, double lift = 0.0) {
    Tone a = voice(Wave::Square, gain, {0.001, 0.05, 0.7, 0.02}, 6000);
    a.freq = midiHz(B5 + lift);
    a.start = at;
    a.length = 0.055;
    tr.add(a);
    // Copies the wave, gain and filter, and starts exactly where the first note's 0.055 s end, so
    // the two read as one jump.
    Tone b = a;
    b.freq = midiHz(E6 + lift);
    b.start = at + 0.055;
    b.length = 0.16;
    b.env = {0.001, 0.2, 0.0, 0.05};
    tr.add(b);
}

// The clink of a coin falling on coins: bright, short, inharmonic.
void clink(Track& tr, double at, double gain, double pitch) {
    for (double ratio : {1.0, 2.41, 3.77}) {
        // Higher partials are both quieter and shorter: at ratio 2.41 the gain is 0.41 of the
        // first's and the decay about 0.057 s against 0.11 s.
        Tone t = voice(Wave::Sine, gain / ratio, {0.0008, 0.09 / ratio + 0.02, 0.0, 0.01});
        t.freq = pitch * ratio;
        t.start = at;
        t.length = 0.1;
        tr.add(t);
    }
}

// A bass drum as a sine diving from 150 to 42 Hz; the fast fall makes the thump.
void kick(Track& tr, double at, double gain) {
    Tone t = voice(Wave::Sine, gain, {0.001, 0.22, 0.0, 0.03});
    t.freq = 150;
    t.freqEnd = 42;
    t.start = at;
    t.length = 0.14;
    tr.add(t);
}

// A closed hi-hat: 50 ms of noise. Callers that play several hats pass a different seed for each
// stroke.
void hat(Track& tr, double at, double gain, std::uint32_t seed) {
    Tone t = voice(Wave::Noise, gain, {0.001, 0.045, 0.0, 0.01}, 9000);
    t.start = at;
    t.length = 0.05;
    t.seed = seed;
    tr.add(t);
}

// A snare drum: a burst of noise for the wires over a short falling sine for the skin, which gets
// 0.6 of the gain.
void snare(Track& tr, double at, double gain, std::uint32_t seed) {
    Tone n = voice(Wave::Noise, gain, {0.001, 0.14, 0.0, 0.03}, 5000);
    n.start = at;
    n.length = 0.15;
    n.seed = seed;
    tr.add(n);
    Tone b = voice(Wave::Sine, gain * 0.6, {0.001, 0.08, 0.0, 0.02});
    b.freq = 210;
    b.freqEnd = 160;
    b.start = at;
    b.length = 0.08;
    tr.add(b);
}

// A tom whose pitch falls to 0.6 of `hz` as it sounds, so 330 ends at 198 Hz.
void tom(Track& tr, double at, double gain, double hz) {
    Tone t = voice(Wave::Sine, gain, {0.001, 0.25, 0.0, 0.04});
    t.freq = hz;
    t.freqEnd = hz * 0.6;
    t.start = at;
    t.length = 0.2;
    tr.add(t);
}

// A cat's meow: a buzzy voice whose pitch and brightness rise and fall.
void meow(Track& tr, double at, double scale, double gain) {
    Tone up = voice(Wave::Saw, gain, {0.03, 0.05, 0.9, 0.08}, 900);
    up.freq = 520 * scale;
    up.freqEnd = 800 * scale;
    up.lowpassEndHz = 3000;
    up.start = at;
    up.length = 0.17;
    up.vibratoHz = 7;
    up.vibratoCents = 20;
    tr.add(up);
    // The falling half keeps the wave, gain and vibrato of the rising one. It begins at the pitch
    // and filter setting where that one ends, and 10 ms before its end, so the two join into one
    // voice. Change the 800 or the 3000 in both halves together.
    Tone down = up;
    down.freq = 800 * scale;
    down.freqEnd = 430 * scale;
    down.lowpassHz = 3000;
    down.lowpassEndHz = 700;
    down.start = at + 0.16;
    down.length = 0.3;
    down.env = {0.02, 0.1, 0.8, 0.12};
    tr.add(down);
}

// Plays a melody: one note per entry, each `steps` long, R for a rest.
void melody(Track& tr, double at, double step, const std::vector<std::pair<int, int>>& notes,
            void (*instrument)(Track&, double, double, double, double, double), double gain, double legato,
            double colour) {
    double t = at;
    for (const auto& [midi, steps] : notes) {
        // `legato` shortens only the sounding part of a note, while the clock moves on by the full
        // step, rests included. With a step of 0.25 s, a 2-step note at legato 0.95 sounds for
        // 0.475 s and the next begins at 0.5 s, so the tune stays in time.
        if (midi != R) instrument(tr, midi, t, step * steps * legato, gain, colour);
        t += step * steps;
    }
}

// The instruments in the one shape that `melody` calls through its pointer; `colour` becomes the
// brightness.
void leadI(Track& tr, double midi, double at, double len, double gain, double colour) { lead(tr, midi, at, len, gain, colour); }
void pluckI(Track& tr, double midi, double at, double len, double gain, double colour) { pluck(tr, midi, at, len, gain, colour); }
// A bell has no brightness to set, so the colour is dropped and tunes on bells pass 0.
void bellI(Track& tr, double midi, double at, double len, double gain, double) { bell(tr, midi, at, len, gain); }

// --- one-shot cues --------------------------------------------------------------------------------

Track buttonClick() {
    // A falling sine, a steady triangle and 8 ms of noise; none sets a start, so they sound
    // together as one click.
    Track tr(0.12);
    Tone tok = voice(Wave::Sine, 0.8, {0.001, 0.045, 0.0, 0.01});
    tok.freq = 1500;
    tok.freqEnd = 650;
    tok.length = 0.04;
    tr.add(tok);
    Tone body = voice(Wave::Triangle, 0.35, {0.001, 0.06, 0.0, 0.02}, 3000);
    body.freq = 660;
    body.length = 0.05;
    tr.add(body);
    Tone tick = voice(Wave::Noise, 0.25, {0.0005, 0.008, 0.0, 0.002}, 7000);
    tick.length = 0.008;
    tr.add(tick);
    return tr;
}

// Noise whose filter opens from 300 to 4000 Hz leads into a spread C major chord. The last bell
// starts at 0.27 s and lasts 0.6 s, which just fits the 0.9 s track.
Track enterClick() {
    Track tr(0.9);
    Tone whoosh = voice(Wave::Noise, 0.35, {0.12, 0.15, 0.3, 0.15}, 300);
    whoosh.lowpassEndHz = 4000;
    whoosh.length = 0.3;
    whoosh.seed = 7;
    tr.add(whoosh);
    const int chord[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) bell(tr, chord[i], 0.12 + i * 0.05, 0.6, 0.35);
    pluck(tr, C4, 0.12, 0.4, 0.35);
    return tr;
}

// Four quick lead notes climb to a held chord; the chord, the high bell and the kick share 0.34 s
// as their landing point and have to move together.
Track victorySound() {
    Track tr(1.3);
    const int run[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) lead(tr, run[i], i * 0.08, 0.07, 0.22);
    for (int n : {C5, E5, G5, C6}) lead(tr, n, 0.34, 0.5, 0.13);
    bell(tr, C6, 0.34, 0.8, 0.3);
    bell(tr, G6, 0.42, 0.6, 0.15);
    kick(tr, 0.34, 0.5);
    tr.echo(0.11, 0.3, 0.5);
    return tr;
}

// Two plucks a fourth apart, the second starting before the first has ended, so the step is heard
// as rising.
Track increaseLines() {
    Track tr(0.3);
    pluck(tr, E5, 0.0, 0.09, 0.6, 3500);
    pluck(tr, A5, 0.07, 0.16, 0.6, 3500);
    return tr;
}

Track increaseBet() {
    Track tr(0.35);
    coin(tr, 0.0, 0.35);
    return tr;
}

// A reel coming to rest: a wooden knock whose pitch steps up the scale from one reel to the next,
// over a short clack and a little weight. Its body lies between 300 Hz and 3 kHz, where a phone's
// speaker reaches.
Track stopSpinning(int reel) {
    Track tr(0.3);
    // `reel` must be 0 to 4, as the array isn't range-checked; `recipe` derives it from the cue's
    // place among the reel stops. For reel 0, G4 at 392 Hz, the knock falls from 784 to about 745
    // Hz.
    const double hz = midiHz(std::array<int, kReelStops>{G4, A4, C5, D5, E5}[std::size_t(reel)]);
    Tone knock = voice(Wave::Sine, 0.7, {0.001, 0.07, 0.0, 0.02});
    knock.freq = hz * 2;
    knock.freqEnd = hz * 1.9;
    knock.length = 0.06;
    tr.add(knock);
    Tone ring = voice(Wave::Sine, 0.22, {0.001, 0.035, 0.0, 0.01});
    ring.freq = hz * 2 * 2.76;  // the wood block's second mode
    ring.length = 0.03;
    tr.add(ring);
    Tone body = voice(Wave::Triangle, 0.45, {0.001, 0.09, 0.0, 0.02}, 2500);
    body.freq = hz;
    body.length = 0.07;
    tr.add(body);
    Tone clack = voice(Wave::Noise, 0.3, {0.0005, 0.02, 0.0, 0.008}, 3000);
    clack.length = 0.02;
    // Seeds 11 to 15, so each reel's clack has its own noise.
    clack.seed = 11 + std::uint32_t(reel);
    tr.add(clack);
    Tone thunk = voice(Wave::Sine, 0.15, {0.001, 0.08, 0.0, 0.02});
    thunk.freq = 180;
    thunk.freqEnd = 110;
    thunk.length = 0.05;
    tr.add(thunk);
    return tr;
}

Track dailyRewardCollect() {
    Track tr(1.6);
    const double pitches[] = {2600, 3100, 2300, 3500, 2800, 3300, 2450, 3700, 2950, 3900};
    // The `i % 3` term makes the gaps uneven, so the coins tumble instead of ticking: the first
    // four fall at 0.05, 0.127, 0.204 and 0.245 s.
    for (int i = 0; i < 10; ++i) clink(tr, 0.05 + i * 0.065 + (i % 3) * 0.012, 0.3, pitches[i]);
    tr.arpeggio(voice(Wave::Sine, 0.25, {0.002, 0.3, 0.0, 0.1}), C5, {0, 4, 7, 12, 16, 19, 24}, 0.07, 0.3);
    bell(tr, C6, 0.55, 0.9, 0.3);
    bell(tr, E6, 0.6, 0.8, 0.2);
    tr.echo(0.09, 0.25, 0.4);
    return tr;
}

// Two croaks 0.13 s apart, the second lower: 190 falling to 133 Hz, then 160 to 112. The saw
// doubles each an octave up for the rasp.
Track clickFrog() {
    Track tr(0.4);
    for (int i = 0; i < 2; ++i) {
        Tone croak = voice(Wave::Square, 0.45, {0.005, 0.03, 0.8, 0.03}, 1100);
        croak.freq = i == 0 ? 190 : 160;
        croak.freqEnd = croak.freq * 0.7;
        croak.duty = 0.25;
        croak.start = i * 0.13;
        croak.length = 0.08;
        croak.lowpassEndHz = 600;
        tr.add(croak);
        Tone buzz = voice(Wave::Saw, 0.2, {0.005, 0.03, 0.6, 0.03}, 1800);
        buzz.freq = croak.freq * 2;
        buzz.freqEnd = croak.freqEnd * 2;
        buzz.start = croak.start;
        buzz.length = 0.08;
        tr.add(buzz);
    }
    return tr;
}

// A G major chord rolled upward, 60 ms between bells, each still ringing when the next enters.
Track goodSun() {
    Track tr(0.9);
    bell(tr, G5, 0.0, 0.5, 0.35);
    bell(tr, B5, 0.06, 0.5, 0.32);
    bell(tr, D6, 0.12, 0.6, 0.3);
    bell(tr, G6, 0.18, 0.7, 0.18);
    tr.echo(0.08, 0.25, 0.4);
    return tr;
}

Track badSun() {
    Track tr(1.4);
    // G, F sharp, F: a sad slide down by semitones.
    const int notes[] = {G4, F4 + 1, F4};
    for (int i = 0; i < 3; ++i) {
        Tone wah = voice(Wave::Saw, 0.35, {0.02, 0.1, 0.8, 0.12}, 500);
        wah.freq = midiHz(notes[i]);
        // The first two notes open the filter for a "wah"; the last closes it, and is held longer
        // with a wide vibrato, as a sigh.
        wah.lowpassEndHz = i == 2 ? 300 : 1600;
        wah.start = i * 0.26;
        wah.length = i == 2 ? 0.6 : 0.2;
        if (i == 2) {
            wah.vibratoHz = 6;
            wah.vibratoCents = 35;
        }
        tr.add(wah);
    }
    kick(tr, 0.0, 0.25);
    return tr;
}

Track catAdd() {
    Track tr(0.7);
    meow(tr, 0.0, 1.0, 0.35);
    return tr;
}

Track catBonus() {
    Track tr(1.2);
    meow(tr, 0.0, 1.1, 0.3);
    coin(tr, 0.45, 0.25);
    bell(tr, E6, 0.55, 0.5, 0.2);
    return tr;
}

// Two meows, the second higher, are over by about 0.91 s; the run starts at 1.0 s and leads to the
// chord and kick at 1.35 s.
Track catBonusSpecial() {
    Track tr(2.2);
    meow(tr, 0.0, 0.95, 0.3);
    meow(tr, 0.45, 1.2, 0.28);
    const int run[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) lead(tr, run[i], 1.0 + i * 0.07, 0.08, 0.18);
    for (int n : {C5, G5, C6, E6}) bell(tr, n, 1.35, 0.8, 0.18);
    kick(tr, 1.35, 0.4);
    tr.echo(0.12, 0.3, 0.45);
    return tr;
}

Track bonus5Stop() {
    Track tr(1.1);
    Tone clack = voice(Wave::Noise, 0.6, {0.0005, 0.05, 0.0, 0.01}, 3000);
    clack.length = 0.05;
    clack.seed = 3;
    tr.add(clack);
    tom(tr, 0.0, 0.5, 160);
    bell(tr, E6, 0.08, 0.7, 0.3);
    bell(tr, C6, 0.2, 0.8, 0.3);
    tr.echo(0.1, 0.3, 0.4);
    return tr;
}

// The prize fanfares: longer, higher and fuller as the prize grows.
Track prize(int level) {
    const double step = 0.075;
    Track tr(0.5 + level * 0.3);
    // `level` must be 0 to 7, since the array isn't range-checked. Levels 4 and 5 share a root; 5
    // is set apart by its drum roll, brighter run and longer hold.
    const int root = C5 + std::array<int, 8>{0, 2, 4, 5, 7, 7, 9, 12}[level];
    std::vector<double> run = {0, 4, 7};
    if (level >= 2) run.push_back(12);
    if (level >= 4) run.insert(run.end(), {16, 19});
    if (level >= 6) run.push_back(24);
    double at = 0.0;
    for (double iv : run) {
        // The run is played an octave below the root, so its interval 12 arrives on the root
        // itself.
        lead(tr, root + iv - 12, at, step * 0.9, 0.2, 2500 + level * 300);
        at += step;
    }
    // By now `at` is one step past the last run note, the moment the chord lands. At level 3 the
    // run has four notes, so the chord lands at 0.3 s and is held for 0.61 s.
    const double hold = 0.25 + level * 0.12;
    bell(tr, root + 12, at, hold + 0.3, 0.3);
    if (level >= 1) bell(tr, root + 16, at + 0.03, hold + 0.2, 0.18);
    if (level >= 3) {
        for (double iv : {0.0, 4.0, 7.0}) lead(tr, root + iv, at, hold, 0.1, 2500);
        pluck(tr, root - 24, at, hold + 0.2, 0.4);
    }
    if (level >= 5) {
        // A roll that ends 50 ms before the chord. It starts 0.3 s ahead of `at`, which is at
        // least 0.45 s here because levels from 5 up have six or more run notes; a shorter run
        // could push it before the track's start.
        for (int i = 0; i < 6; ++i) snare(tr, at - 0.3 + i * 0.05, 0.12, 40 + i);
        kick(tr, at, 0.5);
    }
    if (level >= 7) {
        // The remainder scatters the pitches between 2400 and 3900 Hz without a random source:
        // 2400, 2797, 3194, 3591, then 2488.
        for (int i = 0; i < 8; ++i) clink(tr, at + 0.1 + i * 0.08, 0.15, 2400 + (i * 397) % 1500);
        bell(tr, root + 24, at + 0.25, 1.0, 0.2);
    }
    tr.echo(0.1, 0.25, 0.35);
    return tr;
}

// --- loops ------------------------------------------------------------------------------------------

Track spinLoop() {
    // twenty ticks a second over a whirr in the speaker's reach; one loop is 0.6 s
    const double len = 0.6;
    Track tr(len + 0.2);
    // Twelve ticks of 0.05 s fill the loop exactly, and 12 divides by both 2 and 3, so the
    // alternating ticks and the accent on each third knock carry on unbroken across the joint.
    for (int i = 0; i < 12; ++i) {
        Tone tick = voice(Wave::Noise, i % 2 ? 0.22 : 0.3, {0.0005, 0.012, 0.0, 0.004}, i % 2 ? 2600 : 3400);
        tick.start = i * 0.05;
        tick.length = 0.012;
        tick.seed = 100 + i;
        tr.add(tick);
        Tone knock = voice(Wave::Sine, 0.15, {0.0005, 0.02, 0.0, 0.005});
        knock.freq = i % 3 == 0 ? 1040 : 880;
        knock.start = i * 0.05;
        knock.length = 0.015;
        tr.add(knock);
    }
    // the whirr: whole numbers of periods of pure sines, so the loop's end meets its start
    for (const auto& [hz, g] : {std::pair{330.0, 0.05}, std::pair{660.0, 0.03}, std::pair{990.0, 0.015}}) {
        // In 0.6 s these make 198, 396 and 594 full periods. The envelope has no attack or
        // release, as a fade would be heard as a dip each time round; a new `len` or pitch has to
        // keep the periods whole.
        Tone whirr = voice(Wave::Sine, g, {0.0, 0.0, 1.0, 0.0});
        whirr.freq = hz;
        whirr.length = len;
        tr.add(whirr);
    }
    tr.foldLoop(len);
    return tr;
}

// The coins counted into the credit: clinks that come quicker and climb higher for the first two
// seconds of the count, then pour on at the top; a count longer than the loop climbs again.
Track coinLoop() {
    const double len = 6.0, climb = 2.0;
    Track tr(len + 0.2);
    // up a major pentatonic from 1100 Hz, a degree at a time, then the top three in turn
    const int degrees[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
    int n = 0;
    for (double at = 0.0; at < len; ++n) {
        const double k = std::min(1.0, at / climb);
        // The factor 8.999 keeps the index at 8 or below during the climb. Halfway, at 1 s, `k` is
        // 0.5 and the degree is 4, nine semitones up, about 1850 Hz. After the climb the clink
        // count turns through degrees 6, 7 and 8.
        const int degree = at < climb ? int(k * 8.999) : 6 + n % 3;
        clink(tr, at, 0.3, 1100.0 * std::pow(2.0, degrees[degree] / 12.0));
        at += 0.11 - 0.065 * k;  // from 9 clinks a second to 22
    }
    tr.foldLoop(len);
    return tr;
}

// The end of a count: one bright ding.
Track coinsCounted() {
    Track tr(0.7);
    bell(tr, E6, 0.0, 0.5, 0.4);
    bell(tr, B5, 0.0, 0.35, 0.2);
    clink(tr, 0.0, 0.2, 2600);
    return tr;
}

// Bonus music: four bars, looping. Each game has its own key, pace and instruments.
struct Groove {
    double bpm;
    int beatsPerBar;
};

Track bonus1Music() {  // the suns: a sunny marimba tune in F major
    const Groove g{120, 4};
    // At 120 beats a minute an eighth is 0.25 s and the loop 8 s. The tune's steps add up to 32
    // eighths, the same 8 s; an edited tune must keep that sum or it drifts from the bass.
    const double beat = 60.0 / g.bpm, eighth = beat / 2, len = beat * g.beatsPerBar * 4;
    // The extra second gives notes struck near the end room to ring before the loop is folded at
    // `len`.
    Track tr(len + 1.0);
    melody(tr, 0, eighth,
           {{F5, 1}, {A5, 1}, {C6, 2}, {A5, 1}, {G5, 1}, {F5, 2}, {G5, 1}, {A5, 1}, {G5, 1}, {E5, 1}, {C5, 2}, {R, 2},
            {D5, 1}, {F5, 1}, {A5, 2}, {G5, 1}, {F5, 1}, {E5, 2}, {F5, 1}, {G5, 1}, {A5, 1}, {C6, 1}, {F5, 4}},
           pluckI, 0.3, 0.95, 3000);
    const int bass[] = {F3, C3, D3, C3};
    for (int bar = 0; bar < 4; ++bar)
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            // The bass alternates between the bar's root and the fifth above it.
            const int note = b % 2 ? bass[bar] + 7 : bass[bar];
            pluck(tr, note, at, beat * 0.8, 0.28, 1600);
            pluck(tr, note + 12, at, beat * 0.6, 0.12, 2400);  // the bass's octave, for a phone
            hat(tr, at + eighth, 0.06, 300 + bar * 4 + b);
        }
    tr.foldLoop(len);
    return tr;
}

// Lays four bars of three beats, one root each. The chords are the root's minor third and fifth,
// so each bar is a minor chord. The array reference makes the compiler insist on exactly four
// roots.
void waltz(Track& tr, double beat, const int (&roots)[4], double gain) {
    // oom-pah-pah: the root low, then two plucked chords
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 3 * beat;
        pluck(tr, roots[bar] - 12, at, beat * 0.9, gain, 800);
        for (int k = 1; k <= 2; ++k) {
            pluck(tr, roots[bar] + 3, at + k * beat, beat * 0.5, gain * 0.4, 1800);
            pluck(tr, roots[bar] + 7, at + k * beat, beat * 0.5, gain * 0.4, 1800);
        }
    }
}

Track bonus2Music() {  // the kettles: a witchy waltz in D minor with bubbles
    // A beat is 0.4 s and the loop twelve beats, 4.8 s, which the melody's steps also add up to.
    const double beat = 60.0 / 150, len = beat * 3 * 4;
    Track tr(len + 1.0);
    const int roots[4] = {D4, A3, B3 - 1, A3};
    waltz(tr, beat, roots, 0.35);
    melody(tr, 0, beat,
           {{D5, 2}, {F5, 1}, {E5, 2}, {C5 + 1, 1}, {D5, 1}, {F5, 1}, {A5, 1}, {G5, 2}, {E5, 1}},
           leadI, 0.13, 0.9, 1800);
    for (int i = 0; i < 6; ++i) {  // bubbles: quick upward blips
        Tone bub = voice(Wave::Sine, 0.12, {0.002, 0.05, 0.0, 0.01});
        bub.freq = 400 + (i * 173) % 300;
        bub.freqEnd = bub.freq * 2.2;
        // One bubble each 0.8 s, offset by 0.3 s so that they fall off the beat; the last, at 4.3
        // s, still ends inside the loop.
        bub.start = 0.3 + i * len / 6;
        bub.length = 0.05;
        tr.add(bub);
    }
    tr.foldLoop(len);
    return tr;
}

Track bonus3Music() {  // the second kettle round: the waltz a tone higher and quicker, with a bell
    const double beat = 60.0 / 176, len = beat * 3 * 4;
    Track tr(len + 1.0);
    // The roots of the first kettle waltz, each two semitones higher.
    const int roots[4] = {E4, B3, C4, B3};
    waltz(tr, beat, roots, 0.35);
    melody(tr, 0, beat,
           {{E5, 1}, {G5, 1}, {B5, 1}, {A5, 2}, {F5 + 1, 1}, {G5, 1}, {E5, 1}, {B4, 1}, {D5 + 1, 3}},
           bellI, 0.25, 0.9, 0);
    // One hat a bar, half a beat after the third beat, as a lift into the next bar.
    for (int bar = 0; bar < 4; ++bar) hat(tr, bar * 3 * beat + beat * 2.5, 0.06, 900 + bar);
    tr.foldLoop(len);
    return tr;
}

Track bonus4Music() {  // the jaguar's run: drums and a running bass in A minor
    const double beat = 60.0 / 160, sixteenth = beat / 4, len = beat * 4 * 2;
    Track tr(len + 1.0);
    const int bassline[] = {A3, A3, C4, A3, E4, A3, D4, C4};
    // 32 sixteenths are two bars, or 3 s. The bass plays on the even ones, so its eight notes go
    // round twice, once a bar.
    for (int i = 0; i < 32; ++i) {
        const double at = i * sixteenth;
        // the running bass an octave above a bass guitar's, bright enough for a phone's speaker
        if (i % 2 == 0) {
            pluck(tr, bassline[(i / 2) % 8], at, sixteenth * 1.6, 0.2, 1600);
            pluck(tr, bassline[(i / 2) % 8] + 12, at, sixteenth * 1.2, 0.2, 2400);
        }
        hat(tr, at, i % 4 == 2 ? 0.08 : 0.04, 500 + i);
        // Kick on beats 1 and 3, a tom answering on 2 and 4, and a lower tom on the last eighth of
        // the bar to lead into the next.
        if (i % 8 == 0) {
            kick(tr, at, 0.12);
            tom(tr, at, 0.2, 330);  // the kick's knock
        }
        if (i % 8 == 4) tom(tr, at, 0.35, 360);
        if (i % 16 == 14) tom(tr, at, 0.3, 260);
    }
    melody(tr, 0, beat / 2, {{A4, 3}, {C5, 1}, {E5, 2}, {D5, 2}, {C5, 3}, {B4, 1}, {A4, 4}}, leadI, 0.12, 0.85, 2000);
    tr.foldLoop(len);
    return tr;
}

Track bonus5Music() {  // the turning wheel: a ratchet of ticks over a rising shimmer
    const double len = 1.2;
    Track tr(len + 0.3);
    // An even number of ticks keeps the two pitches alternating across the loop's joint.
    for (int i = 0; i < 16; ++i) {
        Tone tick = voice(Wave::Square, 0.2, {0.0005, 0.015, 0.0, 0.005}, 4000);
        tick.freq = i % 2 ? 1800 : 2100;
        tick.start = i * len / 16;
        tick.length = 0.012;
        tr.add(tick);
    }
    tr.arpeggio(voice(Wave::Sine, 0.12, {0.005, 0.15, 0.0, 0.05}), C5, {0, 4, 7, 12, 7, 4}, len / 6, 0.15);
    tr.foldLoop(len);
    return tr;
}

Track bonus6Music() {  // the dice and the award screens: a festive tune in C major
    // Two bars of four beats, about 3.6 s, matched by the melody's 16 eighths.
    const double beat = 60.0 / 132, eighth = beat / 2, len = beat * 4 * 2;
    Track tr(len + 1.0);
    melody(tr, 0, eighth,
           {{C5, 1}, {E5, 1}, {G5, 1}, {C6, 1}, {B5, 1}, {G5, 1}, {A5, 2}, {F5, 1}, {A5, 1}, {C6, 1}, {D6, 1}, {C6, 4}},
           bellI, 0.22, 0.9, 0);
    const int chords[2] = {C4, F4};
    for (int bar = 0; bar < 2; ++bar)
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            pluck(tr, chords[bar] - 12, at, beat * 0.7, 0.25, 1600);
            pluck(tr, chords[bar], at, beat * 0.5, 0.15, 2400);  // the bass's octave, for a phone
            pluck(tr, chords[bar] + 4 - (bar ? 1 : 0), at + eighth, eighth * 0.8, 0.15, 2200);
            pluck(tr, chords[bar] + 7, at + eighth, eighth * 0.8, 0.15, 2200);
            if (b % 2 == 0) {
                kick(tr, at, 0.2);
                tom(tr, at, 0.15, 330);  // the kick's knock
            }
            else snare(tr, at, 0.15, 700 + bar * 4 + b);
        }
    tr.foldLoop(len);
    return tr;
}

// Maps a cue to its recipe. The reel stops and the prizes turn into 0 to 4 and 0 to 7 by
// subtraction, so each family must stay together and in order in the enumeration. There is no
// default case, which lets a compiler's switch warnings point at a new cue without a recipe.
Track recipe(Cue cue) {
    switch (cue) {
        case Cue::ButtonClick: return buttonClick();
        case Cue::EnterClick: return enterClick();
        case Cue::VictorySound: return victorySound();
        case Cue::IncreaseLines: return increaseLines();
        case Cue::IncreaseBet: return increaseBet();
        case Cue::SpinPlayer: return spinLoop();
        case Cue::StopSpinning: case Cue::StopSpinning2: case Cue::StopSpinning3: case Cue::StopSpinning4:
        case Cue::StopSpinning5:
            return stopSpinning(int(cue) - int(Cue::StopSpinning));
        case Cue::DailyRewardCollect: return dailyRewardCollect();
        case Cue::ClickFrogBonus2: return clickFrog();
        case Cue::GoodSun: return goodSun();
        case Cue::BadSun: return badSun();
        case Cue::CatAdd: return catAdd();
        case Cue::CatBonus: return catBonus();
        case Cue::CatBonusSpecial: return catBonusSpecial();
        case Cue::Bonus1BG: return bonus1Music();
        case Cue::Bonus2BG: return bonus2Music();
        case Cue::Bonus3BG: return bonus3Music();
        case Cue::Bonus4BG: return bonus4Music();
        case Cue::Bonus5BG: return bonus5Music();
        case Cue::Bonus6BG: return bonus6Music();
        case Cue::Bonus5BGStop: return bonus5Stop();
        case Cue::CollectCoins: return coinLoop();
        case Cue::CoinsCounted: return coinsCounted();
        case Cue::Prize0: case Cue::Prize1: case Cue::Prize2: case Cue::Prize3:
        case Cue::Prize4: case Cue::Prize5: case Cue::Prize6: case Cue::Prize7:
            return prize(int(cue) - int(Cue::Prize0));
    }
    // Reached only by a value outside the enumeration.
    return Track();
}

// The loudness a group's clips are rendered at; nearer zero is louder, so wins stand out and music
// lies lowest. `groupGain` is a separate factor of the mix.
double groupLoudness(Group group) {
    switch (group) {
        case Group::Interface: return -20.0;
        case Group::Effects: return -17.0;
        case Group::Wins: return -15.0;
        case Group::Music: return -23.0;
    }
    return -20.0;
}

}  // namespace

double loudnessOf(Cue cue) {
    // The fanfares rise evenly from -16 for the first to -14 for the last, in place of their
    // group's single level; the fourth gets about -15.1. The range test relies on the prizes being
    // adjacent in the enumeration.
    if (cue >= Cue::Prize0 && cue <= Cue::Prize7) return -16.0 + 2.0 / 7.0 * (index(cue) - index(Cue::Prize0));
    switch (cue) {
        case Cue::CollectCoins: return -18.0;  // under the count's victory and fanfare
        case Cue::CatBonusSpecial: return -14.5;  // the rarest cat above the others
        default: return groupLoudness(cueInfo(cue).group);
    }
}

// The render sets the overall level, so gains inside a recipe only balance its layers against each
// other; to make a whole cue louder, change `loudnessOf`. Each call synthesises the clip anew.
platform::PcmClip makeCue(Cue cue) { return recipe(cue).renderAtLoudness(loudnessOf(cue)); }

// Looks the name up in the cue table; an unknown name gives a default-constructed clip instead of
// an error.
platform::PcmClip makeCue(std::string_view name) {
    const CueInfo* c = findCue(name);
    return c ? makeCue(c->cue) : platform::PcmClip{};
}

}  // namespace sounds
