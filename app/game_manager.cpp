#include "app/game_manager.h"

#include <build_config.h>

#include <algorithm>
#include <string>

#include "widgets/language.h"
#include "widgets/screen_fitting.h"
#include "credits/ads_manager.h"
#include "platform/loop/app.h"
#include "platform/loop/scene_instance.h"
#include "platform/phone/phone_log.h"
#include "platform/scene/scene.h"
#include "services/analytics.h"
#include "services/in_app_review.h"

namespace app {

GameManager::GameManager(const engine::Host& host, std::optional<std::uint32_t> panelSeed)
    : slot(host), host_(host), panelRandom_(panelSeed ? bonus::PanelRandom(*panelSeed) : bonus::PanelRandom()) {
    slot.USE_SENA = build_config::USE_SENA;
    slot.USE_DICE = build_config::USE_DICE;
    slot.simulator = build_config::SIMULATOR;
    playSession_.reminderEvery = 60.0 * build_config::PLAY_REMINDER_MINUTES;
}

GameManager::~GameManager() = default;

GameManager* GameManager::find() { return platform::componentOn<GameManager>("m"); }

void GameManager::awake() { object().keepAcrossScreens(); }

void GameManager::start() {
    log().line("Start GameManager");
    aud = object().get<platform::AudioSource>();
    followSoundSwitch();
    adsManager = platform::componentOn<credits::AdsManager>(app().scene(), "m");
    slot.init();
    services::InAppReview::Initialize();
    // The readiness callback runs on the analytics worker thread, possibly after the app has
    // ended: it must not reach this manager, only the (static) event.
    services::Analytics::Initialize(&GameManager::sendAppInit);
    startSequence(openMainMenuSoon());
    // While the start screen holds, the menu's pictures are made on threads of their own, so its
    // first frame finds them ready (a first start rasterises them all).
    app().prepareScreen(MAIN_MENU, widgets::refitBelow);
}

void GameManager::update() {
    stopLoopsOfAnEndedScreen();
    const double now = app().time();
    std::size_t played = 0;
    // a stop due within a frame's rounding of now plays in this frame
    while (played < reelStopsDue_.size() && reelStopsDue_[played].second <= now + 0.004) start(reelStopsDue_[played++].first);
    reelStopsDue_.erase(reelStopsDue_.begin(), reelStopsDue_.begin() + std::ptrdiff_t(played));
}

platform::Sequence GameManager::openMainMenuSoon() {
    co_await platform::wait(0.1);
    app().openScreen(MAIN_MENU);
}

void GameManager::setPromptPanels(platform::GameObject* adInterPanel, platform::Label* adInterLabel,
                                  platform::GameObject* adRewardedInterPanel, platform::Label* adRewardedInterLabel) {
    adInter = adInterPanel ? adInterPanel->handle() : platform::ObjectHandle{};
    adInterText = adInterLabel;
    adRewardedInter = adRewardedInterPanel ? adRewardedInterPanel->handle() : platform::ObjectHandle{};
    adRewardedInterText = adRewardedInterLabel;
}

std::string GameManager::inPlayerLanguage(const std::string& threeLanguageText) {
    return widgets::translateText(threeLanguageText, widgets::languageForDevice(app().device().language()));
}

// --- audio cues ------------------------------------------------------------------------------------

bool GameManager::soundOff() const { return host_.prefs.getInt(SOUND_KEY, 0) != 0; }

void GameManager::SetSoundOff(bool off) {
    host_.prefs.setInt(SOUND_KEY, off ? 1 : 0);
    followSoundSwitch();
}

// A player who mutes expects silence: the switch mutes the four sources themselves, so every
// cue, the reel sound, the coins a screen starts and the bonus music all follow it.
void GameManager::followSoundSwitch() {
    const bool off = soundOff();
    for (platform::AudioSource* source : {aud, spinPlayer, collectCoins, BonusSounds})
        if (source) source->setMuted(off);
}

void GameManager::oneShot(sounds::Cue cue) {
    followSoundSwitch();
    // The same cue started twice in a frame would only sound twice as loud.
    std::uint64_t& started = startedInFrame_[std::size_t(sounds::index(cue))];
    const std::uint64_t frame = app().frameCount() + 1;
    if (started == frame) return;
    started = frame;
    const platform::AudioClip& cueClip = clip(cue);
    if (aud && cueClip.valid()) aud->playOnce(cueClip, sounds::groupGain(sounds::cueInfo(cue).group));
}

void GameManager::startLoop(platform::AudioSource* source, sounds::Group group) {
    followSoundSwitch();
    if (!source) return;
    source->setGain(sounds::groupGain(group));
    source->setLoop(true);
    source->play();
    loopStartedHere();
}

void GameManager::loopStartedHere() { loopsScreen_ = app().currentScreen(); }

void GameManager::stopLoopsOfAnEndedScreen() {
    if (loopsScreen_.empty() || app().currentScreen() == loopsScreen_) return;
    for (platform::AudioSource* source : {spinPlayer, collectCoins, BonusSounds})
        if (source) source->stop();
    reelStopsDue_.clear();  // the reels of that screen are gone
    loopsScreen_.clear();
}

bool GameManager::assignClip(sounds::Cue cue, platform::AudioClip clip) {
    using sounds::Plays;
    clips_[std::size_t(sounds::index(cue))] = clip;
    const sounds::CueInfo& info = sounds::cueInfo(cue);
    if (info.plays != Plays::Reels && info.plays != Plays::Coins) return true;
    // The two loops that own their clip; the screens start the coins themselves.
    platform::AudioSource* source = info.plays == Plays::Reels ? spinPlayer : collectCoins;
    if (source) {
        source->setClip(std::move(clip));
        source->setGain(sounds::groupGain(info.group));
    }
    return source != nullptr;
}

void GameManager::play(sounds::Cue cue) {
    using sounds::Plays;
    const Plays plays = sounds::cueInfo(cue).plays;
    if (plays == Plays::ReelStop || plays == Plays::LastReelStop) {
        const double now = app().time();
        const double due = std::max(now, nextReelStop_);
        nextReelStop_ = due + kReelStopSpacing;
        if (due > now || !reelStopsDue_.empty()) {
            reelStopsDue_.emplace_back(cue, due);
            return;
        }
    }
    start(cue);
    // The bonus is counted whether or not the player hears it.
    if (cue == sounds::Cue::CatBonusSpecial)
        services::Analytics::Games().AddBonusCount("Vorla Mokel", "Bônus Vorla Mokel");
}

void GameManager::start(sounds::Cue cue) {
    using sounds::Plays;
    const sounds::CueInfo& info = sounds::cueInfo(cue);
    switch (info.plays) {
        case Plays::Effect: case Plays::ReelStop: oneShot(cue); break;
        case Plays::Reels: startLoop(spinPlayer, info.group); break;
        case Plays::Coins: startLoop(collectCoins, info.group); break;
        case Plays::LastReelStop:
            // The reels turn until the last one stops; that stop ends their sound even while
            // the sound is switched off.
            if (spinPlayer) spinPlayer->stop();
            oneShot(cue);
            break;
        case Plays::Music:
            followSoundSwitch();
            if (BonusSounds) {
                BonusSounds->setClip(clip(cue));
                BonusSounds->setGain(sounds::groupGain(info.group));
                BonusSounds->setLoop(true);
                BonusSounds->play();
                loopStartedHere();
            }
            break;
        case Plays::MusicEnd:
            // The wheel's music falls silent with the wheel: the stop cue never plays over it.
            if (BonusSounds) {
                BonusSounds->stop();
                BonusSounds->setClip(clip(cue));
            }
            oneShot(cue);
            break;
    }
}

void GameManager::stopMusic() {
    log().line("StopBonusSound()");
    if (BonusSounds) BonusSounds->stop();
}

// --- ads ------------------------------------------------------------------------------------------------

void GameManager::ShowBanner() {
    if (adsManager) adsManager->ShowBanner();
}
void GameManager::HideBanner() {
    if (adsManager) adsManager->HideBanner();
}
void GameManager::ShowInterstial() {
    if (adsManager) (void)adsManager->ShowInterstitial();
}
void GameManager::RequestInterstitial() {
    if (adsManager) adsManager->RequestInterstitial();
}

namespace {
// Counts a prompt as showing for as long as its sequence lives (also when the screen ends it).
class PromptShowing {
public:
    explicit PromptShowing(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    PromptShowing(const PromptShowing&) = delete;
    PromptShowing& operator=(const PromptShowing&) = delete;
    ~PromptShowing() { --*count_; }

private:
    std::shared_ptr<int> count_;
};
}  // namespace

platform::Sequence GameManager::showAdInter() {
    const PromptShowing showing(promptsShowing_);
    if (auto* panel = adInter.get()) panel->show();
    int counter = 3;
    while (counter >= 0) {
        if (auto* text = adInterText.get()) text->setText(std::to_string(counter));
        co_await platform::wait(adWaitTime);
        counter = counter - 1;
    }
    adWaitTime = 0.7f;
    if (auto* panel = adInter.get()) panel->hide();
    if (adsManager) (void)adsManager->ShowInterstitial();
}

platform::Sequence GameManager::showAdRewardedInter(RewardCallBack callBack) {
    // An answer left by an offer that ended early (the player left the screen) is not this one's.
    intersRewardedEnable = 0;
    offerShowedAd_ = false;
    if (!adsManager || !adsManager->HasInterstitialRewarded()) {
        log().line("rewarded null");
        co_return;
    }
    const PromptShowing showing(promptsShowing_);
    if (auto* panel = adRewardedInter.get()) panel->show();
    int counter = 4;
    while (true) {
        if (auto* text = adRewardedInterText.get()) text->setText(std::to_string(counter));
        co_await platform::wait(adRewardedInterWaitTime);
        if (intersRewardedEnable != 0) break;  // answered during the wait
        counter = counter - 1;
        if (counter < 0) break;  // the timer ran out: taken as accepted
    }
    if (auto* panel = adRewardedInter.get()) panel->hide();
    if (intersRewardedEnable != 1) {
        const bool clicked = intersRewardedEnable == 2;
        services::Analytics::MoreCredit().AddInterstitialRewardedAccepted(clicked);
        adsManager->ShowInterstitialRewarded(callBack);
        offerShowedAd_ = true;
    }
    intersRewardedEnable = 0;
}

GameManager::RewardCallBack GameManager::rewardThroughScreen(platform::ObjectHandle screen, RewardCallBack onScreen) {
    engine::Slot* engine = &slot;  // the manager and its engine live as long as the app
    return [screen, onScreen = std::move(onScreen), engine](bool rewarded) {
        if (screen.get()) {
            if (onScreen) onScreen(rewarded);
            return;
        }
        if (!rewarded) return;
        services::Analytics::MoreCredit().AddInterstitialRewardedGot();
        engine->AddRewardCredit();
    };
}

void GameManager::onInitAnalytics() { sendAppInit(); }

void GameManager::sendAppInit() { services::Analytics::General().AddAppInit(); }

// --- the secondary review path ------------------------------------------------------------------------
// No screen starts it; the review the game asks for goes through InAppReview.

void GameManager::InitReview() { _reviewManager = std::make_unique<phone::review::ReviewManager>(); }

namespace {
struct ReviewAnswer {
    bool done = false;
    std::shared_ptr<phone::review::ReviewInfo> info;
    phone::review::ReviewErrorCode error = phone::review::ReviewErrorCode::NoError;
};
}  // namespace

platform::Sequence GameManager::requestReviewManager() {
    if (!_reviewManager) co_return;
    auto answer = std::make_shared<ReviewAnswer>();
    _reviewManager->requestReviewFlow([answer](std::shared_ptr<phone::review::ReviewInfo> info,
                                               phone::review::ReviewErrorCode error) {
        answer->info = std::move(info);
        answer->error = error;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_await platform::waitUntil(answered);
    if (answer->error == phone::review::ReviewErrorCode::NoError) _playReviewInfo = answer->info;
}

platform::Sequence GameManager::launchReviewManager() {
    if (!_reviewManager || !_playReviewInfo) co_return;
    auto answer = std::make_shared<ReviewAnswer>();
    _reviewManager->launchReviewFlow(_playReviewInfo, [answer](phone::review::ReviewErrorCode error) {
        answer->error = error;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_await platform::waitUntil(answered);
    _playReviewInfo.reset();
}

}  // namespace app
