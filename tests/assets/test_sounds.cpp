// Every cue of the game is rendered and judged: audible, not clipped, of a sensible length, loops
// that join without a click, and no two cues alike.
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/synth/measure.h"

namespace {

using platform::synth::loudnessLufs;
using platform::synth::lossThroughHighpass;
using platform::synth::shareBelow;
using sounds::Cue;

// Each cue rendered once for the whole file: synthesis takes a while under the sanitizers.
const platform::PcmClip& clipOf(Cue cue) {
    static std::map<Cue, platform::PcmClip> clips;
    auto it = clips.find(cue);
    if (it == clips.end()) it = clips.emplace(cue, sounds::makeCue(cue)).first;
    return it->second;
}

std::vector<float> samplesOf(Cue cue, double from = 0.0, double to = 1e9) {
    const std::vector<float> all = platform::synth::toFloat(clipOf(cue).samples);
    const std::size_t a = std::min(all.size(), std::size_t(from * 44100)), b = std::min(all.size(), std::size_t(to * 44100));
    return {all.begin() + std::ptrdiff_t(a), all.begin() + std::ptrdiff_t(b)};
}

double lufsOf(Cue cue) { return loudnessLufs(samplesOf(cue), 44100); }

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
        const platform::PcmClip& clip = clipOf(cue.cue);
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
        EXPECT_TRUE(seen.insert(clipOf(cue.cue).samples).second) << cue.name << " sounds like another cue";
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
    EXPECT_LT(clipOf(Cue::Prize0).seconds(), clipOf(Cue::Prize7).seconds());
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(sounds::reelStopCue(reel), Cue(int(Cue::StopSpinning) + reel));
    EXPECT_EQ(sounds::reelStopCue(9), Cue::StopSpinning5);
    EXPECT_EQ(sounds::cueInfo(Cue::StopSpinning5).plays, sounds::Plays::LastReelStop) << "the last stop ends the reels";
}

TEST(Sounds, EachCueHasTheLoudnessOfItsGroupAndNoSteadyOffset) {
    for (const sounds::CueInfo& cue : sounds::allCues()) {
        SCOPED_TRACE(cue.name);
        const std::vector<float> s = samplesOf(cue.cue);
        EXPECT_NEAR(loudnessLufs(s, 44100), sounds::loudnessOf(cue.cue), 1.0);
        EXPECT_LT(std::fabs(platform::synth::dcOffset(s)), 0.001) << "an offset above -60 dBFS";
    }
    // the groups from the quietest to the loudest: music, interface, effects, wins
    EXPECT_LT(sounds::loudnessOf(Cue::Bonus4BG), sounds::loudnessOf(Cue::ButtonClick));
    EXPECT_LT(sounds::loudnessOf(Cue::ButtonClick), sounds::loudnessOf(Cue::StopSpinning));
    EXPECT_LT(sounds::loudnessOf(Cue::StopSpinning), sounds::loudnessOf(Cue::VictorySound));
}

TEST(Sounds, TheReelsAndTheirStopsCarryOnAPhoneSpeaker) {
    std::set<std::vector<std::int16_t>> stops;
    for (Cue cue : {Cue::StopSpinning, Cue::StopSpinning2, Cue::StopSpinning3, Cue::StopSpinning4,
                    Cue::StopSpinning5, Cue::SpinPlayer}) {
        SCOPED_TRACE(sounds::cueInfo(cue).name);
        const std::vector<float> s = samplesOf(cue);
        EXPECT_LT(shareBelow(s, 300, 44100), 0.1) << "the body is below a phone speaker's reach";
        EXPECT_GT(lossThroughHighpass(s, 400, 44100), -3.0);
        EXPECT_GT(shareBelow(s, 3000, 44100), 0.6) << "the body is not above 3 kHz";
        if (cue != Cue::SpinPlayer) stops.insert(clipOf(cue).samples);
    }
    EXPECT_EQ(stops.size(), 5u) << "each reel stops with a sound of its own";
    EXPECT_LT(shareBelow(samplesOf(Cue::Bonus4BG), 300, 44100), 0.5) << "bonus 4's music is carried by its bass";
}

TEST(Sounds, WinsAreHeardByTheirSize) {
    for (int k = 1; k < sounds::kPrizeFanfares; ++k)
        EXPECT_GE(lufsOf(sounds::prizeCue(k)), lufsOf(sounds::prizeCue(k - 1)) - 0.1) << "prize " << k;
    EXPECT_GE(lufsOf(Cue::CatBonusSpecial), lufsOf(Cue::CatBonus));
    EXPECT_GE(lufsOf(Cue::CatBonusSpecial), lufsOf(Cue::CatAdd));
}

TEST(Sounds, TheCoinCountClimbsAndEndsOnADing) {
    // the count starts low and climbs: its first clinks sound mostly under 1.5 kHz, after 1.6 s none
    EXPECT_GT(shareBelow(samplesOf(Cue::CollectCoins, 0.0, 0.4), 1500, 44100), 0.5);
    EXPECT_LT(shareBelow(samplesOf(Cue::CollectCoins, 1.6, 2.0), 1500, 44100), 0.1);
    // and quickens: the clinks' ring is louder over the top than at the start
    const double start = loudnessLufs(samplesOf(Cue::CollectCoins, 0.0, 0.4), 44100);
    const double top = loudnessLufs(samplesOf(Cue::CollectCoins, 2.2, 2.6), 44100);
    EXPECT_GT(top, start + 1.0);
    // even a count of one frame lasts half a second with its ding
    EXPECT_GE(clipOf(Cue::CoinsCounted).seconds(), 0.5);
}
