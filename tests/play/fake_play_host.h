// The app-wide manager as the play screen sees it, and nothing more: a PlayHost on "m" over a real
// engine, the cues recorded as they were asked for, the coin loop on a source of its own, and ad
// prompts that answer at once and count what was asked of them.
#pragma once

#include <vector>

#include "engine/slot.h"
#include "platform/host/memory_prefs.h"
#include "platform/scene/component.h"
#include "play/play_host.h"
#include "tests/bonus/fake_panel_host.h"  // the cue recorder the bonus screens' fake host uses too

namespace playtest {

using bonustest::Heard;
using sounds::Cue;

class FakePlayHost final : public platform::Component, public play::PlayHost {
public:
    FakePlayHost(engine::Slot& slot, engine::DebugLog& log, engine::Random& screenDraws)
        : slot_(slot), log_(log), screenDraws_(screenDraws) {}

    // --- sounds::CuePlayer --------------------------------------------------------------------------
    void play(Cue cue) override { cues.play(cue); }
    void stopMusic() override { cues.stopMusic(); }
    platform::AudioSource* coinSource() override { return cues.coinSource(); }

    // --- play::PlayHost -------------------------------------------------------------------------------
    engine::Slot& playSlot() override { return slot_; }
    engine::DebugLog& playLog() override { return log_; }
    engine::Random& playRandom() override { return screenDraws_; }
    engine::Random& panelRandom() override { return screenDraws_; }
    std::vector<int>& coveredSena() override { return covered; }
    void HideBanner() override { ++bannerHidden; }
    engine::PreferenceStore& playPrefs() override { return prefs; }
    play::PlaySession& playSession() override { return session; }
    void setPromptPanels(platform::GameObject* adInter, platform::Label*, platform::GameObject* adRewardedInter,
                         platform::Label*) override {
        interPanel = adInter;
        offerPanel = adRewardedInter;
    }
    platform::Sequence showAdInter() override {
        ++interstitialsShown;
        co_return;
    }
    platform::Sequence showAdRewardedInter(RewardCallBack) override {
        ++offersShown;
        co_return;
    }
    bool offerShowedAd() const override { return false; }
    bool promptShowing() const override { return false; }
    RewardCallBack rewardThroughScreen(platform::ObjectHandle, RewardCallBack onScreen) override { return onScreen; }
    void OnAcceptRewardedInterstitialClick() override {}
    void OnCancelRewardedInterstitialClick() override {}
    void RequestInterstitial() override { ++interstitialRequests; }

    bonustest::FakeCues cues;  // what was heard, in order, and the coin loop
    std::vector<int> covered;
    platform::host::MemoryPrefs prefs;  // the player's switches (the engine's save is elsewhere)
    play::PlaySession session;
    int bannerHidden = 0;
    platform::GameObject* interPanel = nullptr;
    platform::GameObject* offerPanel = nullptr;
    int interstitialsShown = 0;
    int offersShown = 0;
    int interstitialRequests = 0;

private:
    engine::Slot& slot_;
    engine::DebugLog& log_;
    engine::Random& screenDraws_;
};

}  // namespace playtest
