// A tour's worth of the game's cues, asked of the manager as the screens ask for them (the reels
// stopped by a tap, wins with their counts and fanfares, a big win, bonus music with its picks),
// is mixed in memory by the mixer the game's output uses, from the clips the game renders: its
// peak stays under full scale, with room to spare.
#include "app_fixture.h"
#include "assets/cues.h"
#include "platform/audio/mixer.h"
#include "platform/synth/measure.h"

namespace apptest {
namespace {

using sounds::Cue;

// Plays the recorded plays and stops again through a mixer, each at its time, and answers the
// loudest sample of the mix.
double peakOfTheMix(const platform::HeadlessAudio& audio, double tail) {
    platform::SoftMixer mixer(44100, 2);
    std::vector<float> block;
    double peak = 0, at = 0;
    auto renderUntil = [&](double t) {
        const std::size_t frames = std::size_t(std::max(0.0, t - at) * 44100);
        block.resize(frames * 2);
        mixer.render(block.data(), frames);
        peak = std::max(peak, platform::synth::peakOf(block));
        at += double(frames) / 44100;
    };
    for (const platform::AudioEvent& e : audio.events()) {
        renderUntil(e.time);
        if (e.kind == platform::AudioEvent::Kind::Stop) {
            e.fade > 0 ? mixer.fadeOut(e.channel, e.fade) : mixer.stop(e.channel);
            continue;
        }
        if (!mixer.hasClip(e.clip)) {
            const platform::PcmClip* pcm = audio.pcm(e.clip);
            if (!pcm) {
                ADD_FAILURE() << "no samples for " << e.clip;
                continue;
            }
            mixer.loadClip(e.clip, *pcm);
        }
        mixer.setGain(e.channel, e.gain);
        mixer.play(e.channel, e.clip, e.loop);
    }
    renderUntil(at + tail);
    return peak;
}

class SoundMix : public AppRun {};

TEST_F(SoundMix, ATourOfCuesNeverReachesFullScale) {
    bootToMenu();
    waitForCues();
    app::GameManager& g = gm();
    auto& audio = d().backend().headlessAudio();
    audio.clearEvents();

    g.play(Cue::EnterClick);
    seconds(0.4);
    for (int spin = 0; spin < 4; ++spin) {
        g.play(Cue::IncreaseBet);
        seconds(0.2);
        g.play(Cue::SpinPlayer);
        seconds(0.4);
        g.play(sounds::reelStopCue(0));
        seconds(0.15);
        // every other spin the player taps and the remaining reels stop in one frame
        for (int reel = 1; reel < 5; ++reel) {
            g.play(sounds::reelStopCue(reel));
            if (spin % 2 == 0) seconds(0.15);
        }
        seconds(0.2);
        g.play(Cue::VictorySound);
        g.play(sounds::catCue(spin + 5));
        seconds(0.7);
        g.coinSource()->play();
        seconds(0.3 + 0.4 * spin);
        g.collectCoins->stop();
        g.play(Cue::CoinsCounted);
        g.play(sounds::prizeCue(2 * spin + 1));
        seconds(0.3);
    }
    // the big win: the victory, the big-win screen, the count and the biggest fanfare at once
    g.play(Cue::SpinPlayer);
    seconds(0.4);
    for (int reel = 0; reel < 5; ++reel) g.play(sounds::reelStopCue(reel));
    g.play(Cue::VictorySound);
    g.play(Cue::EnterClick);
    g.coinSource()->play();
    g.play(Cue::Prize7);
    seconds(1.0);
    g.collectCoins->stop();
    g.play(Cue::CoinsCounted);
    g.play(Cue::Prize7);
    seconds(0.5);
    // bonus music with the picks over it, and the wheel
    g.play(Cue::Bonus4BG);
    for (Cue pick : {Cue::GoodSun, Cue::ClickFrogBonus2, Cue::GoodSun, Cue::BadSun}) {
        g.play(pick);
        seconds(0.3);
    }
    g.coinSource()->play();
    g.play(Cue::CatBonusSpecial);
    seconds(0.8);
    g.collectCoins->stop();
    g.stopMusic();
    g.play(Cue::Bonus5BG);
    seconds(1.0);
    g.play(Cue::Bonus5BGStop);
    g.play(Cue::DailyRewardCollect);
    g.play(Cue::ButtonClick);
    seconds(0.2);

    // every cue played at the gain of its group
    for (const platform::AudioEvent& e : audio.events()) {
        if (e.kind != platform::AudioEvent::Kind::Play) continue;
        const sounds::CueInfo* cue = sounds::findCue(e.clip);
        ASSERT_NE(cue, nullptr) << e.clip;
        EXPECT_FLOAT_EQ(e.gain, sounds::groupGain(cue->group)) << e.clip;
    }
    const double peak = peakOfTheMix(audio, 3.0);
    EXPECT_LT(peak, 1.0) << "the mix reaches full scale";
    EXPECT_LT(platform::synth::decibels(peak), -1.0) << "the mix leaves less than 1 dB under full scale";
    EXPECT_GT(platform::synth::decibels(peak), -12.0) << "the tour was heard at all";
}

}  // namespace
}  // namespace apptest
