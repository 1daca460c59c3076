// The app-wide manager: sits with the ads manager on the surviving object "m", owns the one slot
// engine, starts the services, ends the start screen by opening the main menu, plays every audio
// cue of the game and runs the two ad prompts of the play screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "assets/cues.h"
#include "engine/host.h"
#include "engine/slot.h"
#include "platform/audio/audio.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/review_flow.h"

#include "bonus/panel_host.h"
#include "credits/credits_host.h"
#include "fairness/records_host.h"
#include "play/play_host.h"
#include "services/analytics.h"

namespace credits {
class AdsManager;
}

namespace app {

class GameManager : public platform::Component,
                    public credits::CreditsHost,
                    public play::PlayHost,
                    public fairness::RecordsHost {
public:
    // The play screen's callback for a rewarded interstitial.
    using RewardCallBack = std::function<void(bool rewarded)>;

    // The preference that, when nonzero, silences every cue and loop of the four sources below.
    static constexpr const char* SOUND_KEY = "sound";
    static constexpr const char* MAIN_MENU = "MainMenu";

    // The host pieces must outlive the manager; the engine is built on them. The bonus screens'
    // own draws are seeded with `panelSeed`, else from the system.
    explicit GameManager(const engine::Host& host, std::optional<std::uint32_t> panelSeed = std::nullopt);
    ~GameManager() override;

    // --- the cue clips (assigned when "m" is assembled) --------------------------------------
    // The clip of every cue, by cue; the reels' and the coins' are on their sources as well.
    const platform::AudioClip& clip(sounds::Cue cue) const { return clips_[std::size_t(sounds::index(cue))]; }
    // Takes the synthesised clip of `cue` (the reels' and the coins' onto their sources too).
    // False when the cue's source is missing.
    bool assignClip(sounds::Cue cue, platform::AudioClip clip);

    // --- the four sources ---------------------------------------------------------------------
    platform::AudioSource* aud = nullptr;  // effects: the source on "m" itself, taken when first shown
    platform::AudioSource* spinPlayer = nullptr;
    platform::AudioSource* collectCoins = nullptr;
    platform::AudioSource* BonusSounds = nullptr;

    // --- the play screen's prompt panels (handed over when the play screen is first shown) ----
    platform::ObjectHandle adInter;
    platform::Ref<platform::Label> adInterText;
    platform::ObjectHandle adRewardedInter;
    platform::Ref<platform::Label> adRewardedInterText;

    engine::Slot slot;
    std::vector<int> senaCovered;
    credits::AdsManager* adsManager = nullptr;
    std::int16_t intersRewardedEnable = 0;  // 0 no answer yet, 1 declined, 2 accepted
    float adWaitTime = 1.1f;
    float adRewardedInterWaitTime = 1.1f;

    // --- the secondary review path --------------------------------------------------------------
    std::unique_ptr<phone::review::ReviewManager> _reviewManager;
    std::shared_ptr<phone::review::ReviewInfo> _playReviewInfo;

    void awake() override;
    void start() override;
    // Plays the reel stops that wait for their turn, and stops the loops of a screen that ended.
    void update() override;

    // What the credits screens reach through CreditsHost.
    engine::Slot& creditsSlot() override { return slot; }
    engine::DebugLog& creditsLog() override { return host_.log; }
    std::string inPlayerLanguage(const std::string& threeLanguageText) override;

    // What the history and fairness screens reach through RecordsHost.
    const engine::Slot& recordsSlot() override { return slot; }
    std::uint32_t recordsNow() override { return engine::Slot::toEpochTime(host_.clock.now()); }
    std::string& fairnessBackTo() override { return fairnessBackTo_; }

    // What the play screen reaches through PlayHost, and the panels through its cues.
    engine::Slot& playSlot() override { return slot; }
    engine::DebugLog& playLog() override { return host_.log; }
    engine::Random& playRandom() override { return host_.random; }
    engine::Random& panelRandom() override { return panelRandom_; }
    // Seeds the bonus screens' own draws (the wheel's turns): a run shows the same turns again.
    std::vector<int>& coveredSena() override { return senaCovered; }
    engine::PreferenceStore& playPrefs() override { return host_.prefs; }
    play::PlaySession& playSession() override { return playSession_; }
    void setPromptPanels(platform::GameObject* adInterPanel, platform::Label* adInterLabel,
                         platform::GameObject* adRewardedInterPanel, platform::Label* adRewardedInterLabel) override;

    // --- audio cues ---------------------------------------------------------------------------------
    // Plays `cue` as its row of the cue table says: a one-shot on `aud`, the reel loop, the bonus
    // music on `BonusSounds`, each at the gain of its group; silenced by the sound switch like
    // every source. A one-shot starts at most once a frame, and reel stops asked for together (a
    // tap on spin stops the remaining reels at once) follow one another kReelStopSpacing apart.
    void play(sounds::Cue cue) override;
    static constexpr double kReelStopSpacing = 0.03;
    // Stops the bonus music.
    void stopMusic() override;
    // The coins follow the sound switch like every other source, and belong to the screen that
    // asks for them: they stop when it ends.
    platform::AudioSource* coinSource() override {
        followSoundSwitch();
        loopStartedHere();
        return collectCoins;
    }
    // Whether the preference "sound" silences the sound now.
    bool soundOff() const;
    // The menu's sound switch: writes the preference (1 silences, 0 plays).
    void SetSoundOff(bool off);

    // --- ads and the rest ---------------------------------------------------------------------------
    void ShowBanner();
    void HideBanner() override;
    void ShowInterstial();
    void RequestInterstitial() override;
    // The interstitial countdown; the caller runs it on its own object.
    platform::Sequence showAdInter() override;
    // The rewarded-interstitial offer; the caller runs it on its own object.
    platform::Sequence showAdRewardedInter(RewardCallBack callBack) override;
    // Whether one of the two prompts is on screen now: the play screen starts no second one
    // beside it.
    bool promptShowing() const override { return *promptsShowing_ > 0; }
    bool offerShowedAd() const override { return offerShowedAd_; }
    // The callback to hand to showAdRewardedInter for an offer made on the screen object
    // `screen`. The ads manager keeps a callback past the end of the screen that asked, so the
    // reward reaches `onScreen` only while that object is there; once it has gone the reward is
    // still credited to the engine (saved at once) and reported.
    RewardCallBack rewardThroughScreen(platform::ObjectHandle screen, RewardCallBack onScreen) override;
    void OnAcceptRewardedInterstitialClick() override { intersRewardedEnable = 2; }
    void OnCancelRewardedInterstitialClick() override { intersRewardedEnable = 1; }
    // The analytics readiness callback (runs on the analytics worker thread).
    void onInitAnalytics();
    static void sendAppInit();

    void InitReview();
    platform::Sequence requestReviewManager();
    platform::Sequence launchReviewManager();

    engine::DebugLog& log() const { return host_.log; }

    // The manager of the running app (on "m"), or nullptr before the start screen has made it.
    static GameManager* find();

private:
    std::string fairnessBackTo_;  // the screen the fairness screen was opened from
    void start(sounds::Cue cue);
    void oneShot(sounds::Cue cue);
    void startLoop(platform::AudioSource* source, sounds::Group group);
    // The loops (reels, coins, bonus music) play on "m", which outlives every screen, and the
    // sequences that would stop them end with their screen: each loop stops when the screen
    // that started it ends.
    void loopStartedHere();
    void stopLoopsOfAnEndedScreen();
    std::string loopsScreen_;  // the screen the playing loops belong to; empty: none
    // Mutes or unmutes the four sources as the preference "sound" says now.
    void followSoundSwitch();
    platform::Sequence openMainMenuSoon();

    engine::Host host_;
    std::array<platform::AudioClip, sounds::kCueCount> clips_;
    // The frame (counted from 1) each one-shot cue last started in.
    std::array<std::uint64_t, sounds::kCueCount> startedInFrame_{};
    // The reel stops still to play, each with the time it is due, and when the next may play.
    std::vector<std::pair<sounds::Cue, double>> reelStopsDue_;
    double nextReelStop_ = 0.0;
    bonus::PanelRandom panelRandom_;
    // The phone services write their lines to the game's debug log while this manager lives.
    phone::LogTarget phoneLog_{host_.log};
    // The analytics groups of this run.
    services::Analytics analytics_;
    // Prompts running now; shared with the running prompt sequences, which live on the play
    // screen and may end after this manager.
    std::shared_ptr<int> promptsShowing_ = std::make_shared<int>(0);
    bool offerShowedAd_ = false;
    play::PlaySession playSession_;
};

}  // namespace app
