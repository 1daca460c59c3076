// The mix of the game's output: gains per channel, loops that fade out rather than stop
// mid-wave, and the limiter that keeps sounds started together under full scale.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::PcmClip;
using platform::PeakLimiter;
using platform::SoftMixer;

PcmClip sine(double hz, double seconds, double level) {
    PcmClip c;
    c.samples.resize(std::size_t(seconds * 44100));
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = std::int16_t(std::lround(level * 32767 * std::sin(6.283185307179586 * hz * double(i) / 44100)));
    return c;
}

double peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, double(std::fabs(s[i])));
    return p;
}

std::vector<float> render(SoftMixer& m, double seconds) {
    std::vector<float> out(std::size_t(seconds * 44100) * 2);
    m.render(out.data(), out.size() / 2);
    return out;
}

TEST(Mixer, SoundsStartedTogetherStayUnderTheCeiling) {
    SoftMixer m;
    const double hz[] = {220, 330, 440, 660};
    for (int c = 0; c < 4; ++c) {
        m.loadClip("tone" + std::to_string(c), sine(hz[c], 0.5, 0.95));
        m.play(c, "tone" + std::to_string(c), false);
    }
    const std::vector<float> out = render(m, 0.6);
    EXPECT_LE(peak(out), PeakLimiter::kCeiling + 1e-6);
    EXPECT_GT(peak(out), 0.8) << "held at the ceiling, not far under it";
}

TEST(Mixer, AQuietSoundPassesUnchangedAndAGainScalesIt) {
    SoftMixer m;
    m.loadClip("tone", sine(440, 0.2, 0.5));
    m.play(0, "tone", false);
    const double alone = peak(render(m, 0.25));
    EXPECT_NEAR(alone, 0.5, 0.01);
    m.setGain(0, 0.5f);
    m.play(0, "tone", false);
    EXPECT_NEAR(peak(render(m, 0.25)), 0.25, 0.01);
    EXPECT_FALSE(m.isPlaying(0)) << "a one-off clip ends with its samples";
}

TEST(Mixer, ALoopFadesOutInsteadOfStoppingMidWave) {
    SoftMixer m;
    m.loadClip("hum", sine(200, 0.1, 0.5));
    m.play(3, "hum", true);
    render(m, 0.35);  // past three turns of the loop
    EXPECT_TRUE(m.isPlaying(3));
    m.fadeOut(3, 0.03);
    const std::vector<float> out = render(m, 0.1);
    // each 5 ms of the fade is quieter than the one before, and after 30 ms it is silent
    const std::size_t w = 220;  // 5 ms of frames, two samples each
    double before = 1.0;
    for (std::size_t k = 0; k < 6; ++k) {
        const double p = peak(out, 2 * w * k, 2 * w * (k + 1));
        EXPECT_LT(p, before) << k;
        before = p;
    }
    EXPECT_EQ(peak(out, std::size_t(0.033 * 44100) * 2), 0.0);  // the limiter looks 1.5 ms ahead
    EXPECT_FALSE(m.isPlaying(3));
}

TEST(Mixer, AnUnknownClipPlaysNothing) {
    SoftMixer m;
    EXPECT_FALSE(m.play(0, "none", false));
    EXPECT_FALSE(m.isPlaying(0));
    EXPECT_EQ(peak(render(m, 0.05)), 0.0);
}

}  // namespace

TEST(Mixer, AClipIsHeldAsItsSixteenBitSamples) {
    // The cues are seconds of sound each: held as floats they would take twice the memory.
    SoftMixer m;
    EXPECT_EQ(m.clipBytes(), 0u);
    m.loadClip("a", sine(440, 0.5, 0.5));
    m.loadClip("b", sine(220, 0.25, 0.5));
    EXPECT_EQ(m.clipBytes(), (22050u + 11025u) * sizeof(std::int16_t));
    m.loadClip("a", sine(440, 0.1, 0.5));  // loaded again in place of the old one
    EXPECT_EQ(m.clipBytes(), (4410u + 11025u) * sizeof(std::int16_t));
}
