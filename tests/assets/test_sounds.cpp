// Every cue of the game is rendered and judged: audible, not clipped, of a sensible length, loops
// that join without a click, and no two cues alike.
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

struct Stats {
    double seconds = 0, peak = 0, rms = 0;
    long fullScale = 0;  // samples at or next to the int16 limits
    int maxStep = 0;     // largest jump between neighbouring samples
};

Stats measure(const platform::PcmClip& c) {
    Stats s;
    s.seconds = c.seconds();
    double sum = 0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const int v = c.samples[i];
        s.peak = std::max(s.peak, std::abs(v) / 32767.0);
        sum += double(v) * v;
        if (std::abs(v) >= 32766) ++s.fullScale;
        if (i) s.maxStep = std::max(s.maxStep, std::abs(v - c.samples[i - 1]));
    }
    s.rms = c.samples.empty() ? 0 : std::sqrt(sum / double(c.samples.size())) / 32767.0;
    return s;
}

}  // namespace

TEST(Sounds, EveryCueIsAudibleUnclippedAndOfASensibleLength) {
    std::set<std::string> names;
    for (const sounds::CueInfo& cue : sounds::allCues()) {
        SCOPED_TRACE(cue.name);
        EXPECT_TRUE(names.insert(cue.name).second) << "name used twice";
        const platform::PcmClip clip = sounds::makeCue(cue.cue);
        const Stats s = measure(clip);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(s.fullScale, 0) << "clipped";
        EXPECT_LT(s.peak, 0.95);
        EXPECT_GT(s.peak, 0.2) << "too quiet";
        EXPECT_GT(20 * std::log10(s.rms), -32.0) << "hardly audible";
        if (cue.loops) {
            EXPECT_GE(s.seconds, 0.4);
            EXPECT_LE(s.seconds, 12.0);
            // the seam of the loop (last sample to first) is no bigger a jump than the clip makes anyway
            const int seam = std::abs(int(clip.samples.back()) - int(clip.samples.front()));
            EXPECT_LE(seam, s.maxStep) << "the loop clicks where it joins";
        } else {
            EXPECT_GE(s.seconds, 0.05);
            EXPECT_LE(s.seconds, 3.0);
            // a one-shot ends in silence rather than being cut off
            const std::size_t n = clip.samples.size();
            int tail = 0;
            for (std::size_t i = n - std::min<std::size_t>(n, 64); i < n; ++i) tail = std::max(tail, std::abs(int(clip.samples[i])));
            EXPECT_LT(tail, 400) << "cut off while still sounding";
        }
    }
    // the names the game manager's clips go by
    for (const char* n : {"buttonClick", "increaseLines", "increaseBet", "stopSpinningClip", "dailyRewardCollectClip",
                          "clickFrogBonus2", "badSun", "goodSun", "enterClick", "catAdd", "catBonus", "catBonusSpecial",
                          "victorySound", "bonus1BG", "bonus2BG", "bonus3BG", "bonus4BG", "bonus5BG", "bonus5BG_stop",
                          "bonus6BG", "spinPlayer", "collectCoins", "prize0", "prize7"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(Sounds, CuesAreDistinctAndFoundByName) {
    std::set<std::vector<std::int16_t>> seen;
    for (const sounds::CueInfo& cue : sounds::allCues()) {
        EXPECT_TRUE(seen.insert(sounds::makeCue(cue.cue).samples).second) << cue.name << " sounds like another cue";
        ASSERT_NE(sounds::findCue(cue.name), nullptr);
        EXPECT_EQ(sounds::findCue(cue.name)->cue, cue.cue);
    }
    EXPECT_EQ(sounds::makeCue("buttonClick").samples, sounds::makeCue(sounds::Cue::ButtonClick).samples);
    EXPECT_TRUE(sounds::makeCue("noSuchCue").samples.empty());
    EXPECT_EQ(sounds::findCue("noSuchCue"), nullptr);
    EXPECT_EQ(sounds::prizeCue(0), sounds::Cue::Prize0);
    EXPECT_EQ(sounds::prizeCue(7), sounds::Cue::Prize7);
    EXPECT_EQ(sounds::prizeCue(99), sounds::Cue::Prize7);
    EXPECT_EQ(sounds::prizeCue(-1), sounds::Cue::Prize0);
    // bigger prizes get longer fanfares
    EXPECT_LT(sounds::makeCue(sounds::Cue::Prize0).seconds(), sounds::makeCue(sounds::Cue::Prize7).seconds());
}
