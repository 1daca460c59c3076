// What the play screen needs of the app-wide manager on "m": the engine, the log, the cues of the
// reels and the panels, the coin-count loop, the list of covered Sena numbers, the banner and the
// two ad prompts it hands its panels to. The game manager implements it; going through it keeps play/
// below app/, so the play screen is tested against a small fake host as well as in the app.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/cues.h"
#include "engine/host.h"
#include "engine/slot.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sequence.h"
#include "play/play_session.h"

namespace platform {
class Label;
}

namespace play {

// The host is the game's cue player too: the reels' cues and the panels' (handed to them through
// the play screen) go through its one `play`.
class PlayHost : public sounds::CuePlayer {
public:
    using RewardCallBack = std::function<void(bool rewarded)>;

    virtual ~PlayHost() = default;
    virtual engine::Slot& playSlot() = 0;
    virtual engine::DebugLog& playLog() = 0;
    // Draws that decide nothing of the game (the icons shown before the first spin).
    virtual engine::Random& playRandom() = 0;
    // The draws the bonus screens make by themselves (the wheel's turns), apart from the
    // engine's; they live as long as the run, across every visit of the play screen.
    virtual engine::Random& panelRandom() = 0;
    // The Sena numbers covered since the last Sena award (the manager's `senaCovered`).
    virtual std::vector<int>& coveredSena() = 0;
    virtual void HideBanner() = 0;
    // The player's preferences (the quick-spin switch lives there).
    virtual engine::PreferenceStore& playPrefs() = 0;
    // The time played in this run, kept across the visits of the play screen.
    virtual PlaySession& playSession() = 0;

    // The play screen's two ad prompts, handed over when it is first shown; the manager's
    // countdown and offer sequences then drive them.
    virtual void setPromptPanels(platform::GameObject* adInter, platform::Label* adInterText,
                                 platform::GameObject* adRewardedInter, platform::Label* adRewardedInterText) = 0;
    virtual platform::Sequence showAdInter() = 0;
    virtual platform::Sequence showAdRewardedInter(RewardCallBack callBack) = 0;
    // Whether the last offer ended in the ad being shown (accepted, or the timer ran out).
    virtual bool offerShowedAd() const = 0;
    // Whether a countdown prompt is on screen now; a second one waits until it has ended.
    virtual bool promptShowing() const = 0;
    // The callback for an offer made on `screen`: reaches `onScreen` while that object is
    // there, and once it has gone still credits the reward to the engine.
    virtual RewardCallBack rewardThroughScreen(platform::ObjectHandle screen, RewardCallBack onScreen) = 0;
    // The player's answer to the offer, read by the running offer at its next step.
    virtual void OnAcceptRewardedInterstitialClick() = 0;
    virtual void OnCancelRewardedInterstitialClick() = 0;
    // Starts loading an interstitial for the next countdown.
    virtual void RequestInterstitial() = 0;

    // The host on "m" of the running app, or nullptr before the start screen has made it.
    static PlayHost* find();
};

}  // namespace play
