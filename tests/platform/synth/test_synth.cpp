/*
 * Renders short tones into tracks and measures the samples: upward zero crossings stand for pitch,
 * peak and RMS over a time window for loudness. A typical case takes the flat tone from steady(),
 * changes a field or two, adds it to a fresh Track and reads samples(). Later cases send a track
 * through its filter, mix, loop fold, echo or final render, or stop a render half way. Windows are
 * given in seconds and turned into sample indices with kSampleRate.
 */
#include "platform/synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::synth;

namespace {

// Attack, decay and release are zero and sustain is 1, so the tone stands at full level throughout
// and its measured peak is the gain itself, 0.5.
Tone steady(Wave w, double hz, double seconds) {
    Tone t;
    t.wave = w;
    t.freq = hz;
    t.length = seconds;
    t.gain = 0.5;
    t.env = {0.0, 0.0, 1.0, 0.0};
    return t;
}

// Upward zero crossings between two times: one per period of a periodic wave.
int upwardCrossings(const std::vector<float>& s, double from, double to) {
    int n = 0;
    // The end is clamped to the track. Counting starts at a + 1 because each sample is compared
    // with the one before it, so a wave that starts at zero gets no crossing for its first rise.
    const std::size_t a = std::size_t(from * kSampleRate), b = std::min(s.size(), std::size_t(to * kSampleRate));
    for (std::size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0.f && s[i] >= 0.f) ++n;
    return n;
}

// An empty window, or one past the end of the track, gives 0, the same answer as silence.
float peakBetween(const std::vector<float>& s, double from, double to) {
    float p = 0.f;
    for (std::size_t i = std::size_t(from * kSampleRate); i < std::min(s.size(), std::size_t(to * kSampleRate)); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

// The window must start inside the track: b - a is unsigned and is the divisor.
double rms(const std::vector<float>& s, double from, double to) {
    double sum = 0;
    std::size_t a = std::size_t(from * kSampleRate), b = std::min(s.size(), std::size_t(to * kSampleRate));
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a));
}

}  // namespace

TEST(Synth, OscillatorsRunAtTheirFrequency) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        for (double hz : {110.0, 440.0, 1234.0}) {
            Track tr;
            tr.add(steady(w, hz, 1.0));
            const int n = upwardCrossings(tr.samples(), 0.0, 1.0);
            // One per cent plus one: at 110 Hz a count may be off by 2.1, at 1234 Hz by 13.34. The
            // extra one covers the uncounted first rise.
            EXPECT_NEAR(n, hz, hz * 0.01 + 1) << "wave " << int(w) << " at " << hz << " Hz";
            EXPECT_NEAR(tr.peak(), 0.5, 0.08) << "wave " << int(w);
        }
    }
    EXPECT_DOUBLE_EQ(midiHz(69), 440.0);
    // Nine semitones below 69: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(midiHz(60), 261.63, 0.01);
}

TEST(Synth, NoiseIsBroadAndRepeatable) {
    Tone t = steady(Wave::Noise, 0, 0.5);
    Track a, b;
    a.add(t);
    b.add(t);
    // Equal samples mean the noise starts over for every tone and carries no generator state from
    // one to the next.
    EXPECT_EQ(a.samples(), b.samples());
    // white noise crosses zero far more often than any note we play
    EXPECT_GT(upwardCrossings(a.samples(), 0.0, 0.5), 3000);
    EXPECT_GT(rms(a.samples(), 0.0, 0.5), 0.2);
}

TEST(Synth, EnvelopeFollowsAttackDecaySustainRelease) {
    // Held for 0.5 s: up to 1 at 0.1, down to the sustain of 0.5 at 0.2, level until 0.5, then
    // released to 0 at 0.7.
    const Envelope env{0.1, 0.1, 0.5, 0.2};
    const double held = 0.5;
    struct Case {
        double t, level;
    } cases[] = {{0.0, 0.0}, {0.05, 0.5}, {0.1, 1.0}, {0.2, 0.5}, {0.4, 0.5}, {0.5, 0.5}, {0.7, 0.0}, {0.9, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(env.level(c.t, held), c.level, 1e-6) << "at " << c.t;
    // decay and release fall steadily
    EXPECT_GT(env.level(0.12, held), env.level(0.18, held));
    EXPECT_GT(env.level(0.55, held), env.level(0.65, held));
    EXPECT_LT(env.level(0.6, held), 0.5);

    // and the rendered tone has those levels
    Tone t = steady(Wave::Sine, 1000, held);
    t.gain = 0.8;
    t.env = env;
    Track tr;
    tr.add(t);
    // The release is added to the held length: 0.5 + 0.2.
    EXPECT_NEAR(tr.seconds(), 0.7, 0.001);
    // Four cycles of 1000 Hz fit in these 4 ms, so the peak is close to the envelope's top times
    // the gain.
    EXPECT_NEAR(peakBetween(tr.samples(), 0.098, 0.102), 0.8, 0.02);
    EXPECT_NEAR(peakBetween(tr.samples(), 0.3, 0.45), 0.4, 0.02);
    // A straight release would still stand at 0.8 * 0.025 = 0.02 at 0.69 s, so this asks for a
    // curve that flattens out towards its end.
    EXPECT_LT(peakBetween(tr.samples(), 0.69, 0.7), 0.01);
}

TEST(Synth, GlideMovesThePitchAndNotesStartOnTime) {
    Tone t = steady(Wave::Sine, 200, 1.0);
    t.freqEnd = 800;
    Track tr;
    tr.add(t);
    const int early = upwardCrossings(tr.samples(), 0.0, 0.1);
    const int late = upwardCrossings(tr.samples(), 0.9, 1.0);
    EXPECT_NEAR(early, 21, 3);  // 200 Hz rising a little during the first tenth
    EXPECT_NEAR(late, 75, 3);   // close to 800 Hz at the end
    // A linear glide would be at 500 Hz here and give about 50.
    EXPECT_NEAR(upwardCrossings(tr.samples(), 0.45, 0.55), 40, 3);  // 400 Hz half way (exponential)

    Track seq;
    // Each note is key, start and length, and replaces the zeros in the pattern tone: 440 Hz * 0.2
    // s = 88 crossings, 880 Hz * 0.2 s = 176.
    seq.play(steady(Wave::Sine, 0, 0), {{69, 0.0, 0.2}, {81, 0.5, 0.2}});
    EXPECT_NEAR(upwardCrossings(seq.samples(), 0.0, 0.2), 88, 2);
    EXPECT_LT(peakBetween(seq.samples(), 0.25, 0.49), 1e-6);
    EXPECT_NEAR(upwardCrossings(seq.samples(), 0.5, 0.7), 176, 2);
}

TEST(Synth, LowpassKeepsLowNotesAndDampsHighOnes) {
    Track low, high;
    low.add(steady(Wave::Sine, 100, 0.5));
    high.add(steady(Wave::Sine, 6000, 0.5));
    low.lowpass(400);
    high.lowpass(400);
    // The window skips the first 0.1 s, while the filter settles.
    EXPECT_NEAR(rms(low.samples(), 0.1, 0.5), 0.5 / std::sqrt(2.0), 0.03);
    // 6000 Hz is 15 times the cutoff; a one-pole filter would take off only about 23.5 dB.
    EXPECT_LT(rms(high.samples(), 0.1, 0.5), 0.5 / std::sqrt(2.0) * 0.01);  // below -40 dB

    // a tone's own filter sweeping open lets a bright wave through only at the end
    Tone saw = steady(Wave::Saw, 220, 1.0);
    saw.lowpassHz = 200;
    saw.lowpassEndHz = 8000;
    Track sweep;
    sweep.add(saw);
    EXPECT_LT(rms(sweep.samples(), 0.05, 0.15), rms(sweep.samples(), 0.85, 0.95) * 0.7);
}

TEST(Synth, LimiterNeverReachesFullScale) {
    EXPECT_FLOAT_EQ(softLimit(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(softLimit(-0.5f), -0.5f);
    float last = 0.f;
    for (float x = 0.f; x < 20.f; x += 0.01f) {
        const float y = softLimit(x);
        EXPECT_LE(y, 0.98f);
        EXPECT_GE(y, last);  // monotonic: loud stays louder than soft
        last = y;
    }
    EXPECT_FLOAT_EQ(softLimit(-3.f), -softLimit(3.f));

    Track loud;
    Tone t = steady(Wave::Square, 300, 0.2);
    t.gain = 3.0;
    loud.add(t);
    const platform::PcmClip clip = loud.render(0.0);  // no normalising: the limiter alone
    // ASSERT ends the test at the first bad sample instead of reporting thousands.
    for (std::int16_t s : clip.samples) ASSERT_LT(std::abs(int(s)), 32767 * 0.99);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_NEAR(clip.seconds(), 0.2, 0.001);
}

TEST(Synth, MixingAndLoopFolding) {
    Track a(0.5), b;
    b.add(steady(Wave::Sine, 440, 0.2));
    // Gain 0.5 on a peak of 0.5 gives 0.25, starting 0.1 s in.
    a.mix(b, 0.5, 0.1);
    EXPECT_LT(peakBetween(a.samples(), 0.0, 0.099), 1e-6);
    EXPECT_NEAR(peakBetween(a.samples(), 0.1, 0.3), 0.25, 0.01);

    // what rings past a loop's end comes back at its start, so nothing is lost and nothing clicks
    Track loop;
    // The tone runs from 0.8 to 1.1 s, so 0.1 s hangs over the loop's end. Its 132.3 cycles do not
    // cancel out, so the sums below would differ if that tail were dropped.
    Tone ring = steady(Wave::Sine, 441, 0.3);
    ring.start = 0.8;
    loop.add(ring);
    double before = 0;
    for (float s : loop.samples()) before += s;
    loop.foldLoop(1.0);
    double after = 0;
    for (float s : loop.samples()) after += s;
    EXPECT_NEAR(loop.seconds(), 1.0, 1e-4);
    EXPECT_NEAR(after, before, 1e-2);
    EXPECT_GT(peakBetween(loop.samples(), 0.0, 0.1), 0.45);
    EXPECT_LT(std::fabs(loop.samples().back() - loop.samples().front()), 0.1f);

    Track echoed;
    Tone blip = steady(Wave::Sine, 1000, 0.05);
    echoed.add(blip);
    // Makes room for the repeats at 0.2 and 0.4 s; the second is an echo of the first, hence 0.5 *
    // 0.5 * 0.5 = 0.125.
    echoed.resize(0.5);
    echoed.echo(0.2, 0.5);
    EXPECT_NEAR(peakBetween(echoed.samples(), 0.2, 0.25), 0.25, 0.02);
    EXPECT_NEAR(peakBetween(echoed.samples(), 0.4, 0.45), 0.125, 0.02);
}

TEST(Synth, RenderingAskedToStopGivesUpWithinABlock) {
    const Tone long5s = steady(Wave::Saw, 220.0, 5.0);
    const std::size_t samples = std::size_t(long5s.seconds() * kSampleRate);
    for (int stopAt : {1, 3, 20}) {
        SCOPED_TRACE(stopAt);
        int questions = 0;
        Track tr;
        {
            // Answers yes on question number stopAt. The inner braces end its life before the
            // later checks.
            const StopWhen asked([&] { return ++questions >= stopAt; });
            EXPECT_THROW(tr.add(long5s), Stopped);
        }
        EXPECT_EQ(questions, stopAt) << "nothing more is asked, or rendered, after the answer";
        // Samples after the block the stop came in are untouched.
        const std::size_t reached = std::size_t(stopAt) * kStopBlock;
        // Keeps the window below from being empty, which would read as silence whatever was
        // rendered.
        ASSERT_LT(reached, samples);
        EXPECT_EQ(peakBetween(tr.samples(), double(reached) / kSampleRate, long5s.seconds()), 0.f);
    }
    // Without a StopWhen (or after its scope) a tone renders whole.
    Track whole;
    whole.add(long5s);
    EXPECT_GT(peakBetween(whole.samples(), 4.0, 5.0), 0.4f);
}
