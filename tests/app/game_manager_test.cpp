// The manager's cues with their silencing preference, and the two ad prompts of the play screen.
#include "app_fixture.h"
#include "assets/cues.h"
#include "credits/ads_manager.h"
#include "platform/ui/label.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/review_flow.h"
#include "services/analytics.h"

namespace apptest {
namespace {

using sounds::Cue;

// Boots the app, works its game manager and checks what comes out: the clips the headless audio
// backend records, the looping sources, the prompt panels, the analytics events and the stored
// credit. Sound tests boot to the menu and wait for the cues, then mostly go through played(),
// which pairs one action with the clips it started. Prompt tests build a small screen with both
// panels, hand these to the manager and run the sequences it returns on a screen object, so
// destroying that screen ends the prompt as well. Rules about time are checked by advancing the
// app with seconds() or runFor().
class Manager : public AppRun {
protected:
    // No time passes after act, so the result holds just what started within the call; a reel stop
    // put off by the spacing rule is not in it. The record stays in the backend afterwards, so a
    // caller can still look at its events.
    std::vector<std::string> played(const std::function<void(app::GameManager&)>& act) {
        d().backend().headlessAudio().clearEvents();
        act(gm());
        return d().playedClips();
    }
};

TEST_F(Manager, TheSoundSwitchSilencesEveryCueAndLoop) {
    struct Case {
        std::string name;
        std::function<void(app::GameManager&)> play;
    };
    // Every cue of the table plays its own clip, and the coins the play and bonus screens start
    // on the manager's source.
    std::vector<Case> cases;
    // The stored functions run after this loop has ended, so each takes its own copy of the cue
    // value.
    for (const sounds::CueInfo& cue : sounds::allCues())
        cases.push_back({cue.name, [c = cue.cue](auto& g) { g.play(c); }});
    cases.push_back({"collectCoins", [](auto& g) { g.coinSource()->play(); }});
    bootToMenu();
    waitForCues();
    // Only 0 is audible: 1 and 5 both silence, so the value is not limited to 0 and 1. The last 0
    // shows that sound returns after muting.
    for (int sound : {0, 1, 5, 0}) {
        prefs_->setInt("sound", sound);
        for (const Case& c : cases) {
            const auto clips = played(c.play);
            EXPECT_EQ(clips, sound == 0 ? std::vector<std::string>{c.name} : std::vector<std::string>{})
                << c.name << " with sound=" << sound;
            // Leaves no loop running for the next case: the fifth reel stop ends the reel loop,
            // even when muted. With sound on it also starts a clip of its own, which played()
            // clears from the record before the next action.
            gm().stopMusic();
            gm().play(Cue::StopSpinning5);
            gm().collectCoins->stop();
            seconds(0.1);  // a cue starts once a frame, a reel stop 30 ms after the one before
        }
    }
}

// Muting remembers which loops were playing. The bonus music and the coins return, but the reel
// loop does not, because its last stop was asked for in between.
TEST_F(Manager, MutingStopsTheLoopsThatPlayAndUnmutingBringsTheMusicBack) {
    bootToMenu();
    waitForCues();
    gm().play(Cue::Bonus4BG);
    gm().play(Cue::SpinPlayer);
    gm().collectCoins->play();
    ASSERT_TRUE(gm().BonusSounds->isPlaying());
    gm().SetSoundOff(true);
    for (auto* source : {gm().BonusSounds, gm().spinPlayer, gm().collectCoins, gm().aud})
        EXPECT_FALSE(source->isPlaying()) << source->object().name();
    gm().play(Cue::StopSpinning5);  // the reels stop while muted: no reel sound to come back
    auto back = played([](auto& g) { g.SetSoundOff(false); });
    // The order in which the sources resume is not part of the rule, so the names are sorted
    // before they are compared.
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, (std::vector<std::string>{"bonus4BG", "collectCoins"}));
    EXPECT_TRUE(gm().BonusSounds->isPlaying());
    EXPECT_FALSE(gm().spinPlayer->isPlaying());
}

TEST_F(Manager, TheLastReelStopEndsTheReelSoundEvenWhenMuted) {
    bootToMenu();
    waitForCues();
    gm().play(Cue::SpinPlayer);
    ASSERT_TRUE(gm().spinPlayer->isPlaying());
    // The preference is written directly, without SetSoundOff and its stopping of the loops, so it
    // is the stop cue that has to end the reel loop.
    prefs_->setInt("sound", 1);
    const auto clips = played([](auto& g) { g.play(Cue::StopSpinning5); });
    EXPECT_FALSE(gm().spinPlayer->isPlaying());
    EXPECT_TRUE(clips.empty()) << "the stop cue itself is silenced";

    prefs_->setInt("sound", 0);
    // The same stop cue was asked for just before; this wait keeps the once-a-frame rule and the
    // reel stop spacing out of the second half.
    seconds(0.1);
    gm().play(Cue::SpinPlayer);
    EXPECT_EQ(played([](auto& g) { g.play(Cue::StopSpinning5); }), std::vector<std::string>{"stopSpinningClip5"});
    EXPECT_FALSE(gm().spinPlayer->isPlaying());
    // played() left its record in place. The first event is the end of the reel loop, ahead of the
    // Play event of the stop clip.
    const platform::AudioEvent& fade = d().backend().headlessAudio().events().front();
    EXPECT_EQ(fade.kind, platform::AudioEvent::Kind::Stop);
    EXPECT_GE(fade.fade, 0.02) << "the reel loop fades out rather than stopping mid-wave";
    EXPECT_LE(fade.fade, 0.05);
}

TEST_F(Manager, TheReelsTurnUntilTheFifthStop) {
    bootToMenu();
    waitForCues();
    gm().play(Cue::SpinPlayer);
    // Reels count from 0, so 0 to 3 are the first four stops and 4 is the fifth, the one that ends
    // the loop.
    for (int reel = 0; reel < 4; ++reel) {
        gm().play(sounds::reelStopCue(reel));
        // Longer than the spacing between reel stops, so each stop has had its turn before the
        // loop is checked.
        seconds(0.15);
        EXPECT_TRUE(gm().spinPlayer->isPlaying()) << "after reel " << reel;
    }
    gm().play(sounds::reelStopCue(4));
    EXPECT_FALSE(gm().spinPlayer->isPlaying());
}

TEST_F(Manager, ACueStartsOnceAFrameAndStopsAskedTogetherFollowThirtyMillisecondsApart) {
    bootToMenu();
    waitForCues();
    // The limit holds for each cue separately: of the four requests the first ButtonClick and the
    // VictorySound start, while the two repeated clicks in the same frame add nothing.
    EXPECT_EQ(played([](auto& g) {
                  g.play(Cue::ButtonClick);
                  g.play(Cue::ButtonClick);
                  g.play(Cue::VictorySound);
                  g.play(Cue::ButtonClick);
              }),
              (std::vector<std::string>{"buttonClick", "victorySound"}));
    // A frame at 60 Hz lasts about 16.7 ms, so after 20 ms the next request falls in a later
    // frame.
    seconds(0.02);
    EXPECT_EQ(played([](auto& g) { g.play(Cue::ButtonClick); }), std::vector<std::string>{"buttonClick"})
        << "again in the next frame";

    // A tap on spin stops the four remaining reels in one frame.
    gm().play(Cue::SpinPlayer);
    gm().play(sounds::reelStopCue(0));
    seconds(0.1);
    auto& audio = d().backend().headlessAudio();
    audio.clearEvents();
    // All four stops are asked for at the same moment, but only the first starts at once. With 30
    // ms between them the others follow at about 30, 60 and 90 ms, well within the 0.3 s that is
    // run below.
    for (int reel = 1; reel < 5; ++reel) gm().play(sounds::reelStopCue(reel));
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"stopSpinningClip2"});
    EXPECT_TRUE(gm().spinPlayer->isPlaying()) << "until the last stop is heard";
    seconds(0.3);
    std::vector<std::pair<std::string, double>> stops;
    for (const platform::AudioEvent& e : audio.events())
        if (e.kind == platform::AudioEvent::Kind::Play) stops.emplace_back(e.clip, e.time);
    ASSERT_EQ(stops.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Reel 0 stopped before the record was cleared, so entry i belongs to reel i + 1: entry 0
        // is stopSpinningClip2.
        EXPECT_EQ(stops[i].first, sounds::cueInfo(sounds::reelStopCue(int(i) + 1)).name);
        if (i == 0) continue;
        // The 1e-9 absorbs rounding in the subtraction of two times. The upper limit of 40 ms
        // leaves room for a start that waits for a frame: two frames at 60 Hz are 33.3 ms.
        EXPECT_GE(stops[i].second - stops[i - 1].second, app::GameManager::kReelStopSpacing - 1e-9) << i;
        EXPECT_LE(stops[i].second - stops[i - 1].second, 0.04) << i;
    }
    EXPECT_FALSE(gm().spinPlayer->isPlaying());
}

TEST_F(Manager, BonusMusicLoopsOnItsOwnSourceUntilStopped) {
    bootToMenu();
    waitForCues();
    gm().play(Cue::Bonus2BG);
    ASSERT_TRUE(gm().BonusSounds->isPlaying());
    EXPECT_TRUE(gm().BonusSounds->loop());
    gm().play(Cue::Bonus3BG);  // bonus 2 passing into bonus 3 switches the music
    // The new music replaces the clip on the same source, so the two never overlap and one
    // stopMusic() ends whatever is playing.
    EXPECT_EQ(gm().BonusSounds->clip().name(), "bonus3BG");
    gm().stopMusic();
    EXPECT_FALSE(gm().BonusSounds->isPlaying());
    EXPECT_TRUE(logged("StopBonusSound()"));
}

TEST_F(Manager, CatSoundPicksItsClipAndOnlyTheSeventhCatReportsMutedOrNot) {
    bootToMenu();
    waitForCues();
    waitForAppInit();
    struct Case { int id; const char* clip; };
    // Ids up to 4 give catAdd, -1 included, and from 5 on catBonus, except 7, which has its own
    // clip. The 8 shows that the special clip belongs to 7 alone and not to everything above 6.
    const Case cases[] = {{-1, "catAdd"}, {0, "catAdd"}, {1, "catAdd"}, {4, "catAdd"}, {5, "catBonus"},
                          {6, "catBonus"}, {8, "catBonus"}, {7, "catBonusSpecial"}};
    for (const Case& c : cases) {
        seconds(0.02);  // a cue starts once a frame
        EXPECT_EQ(played([&](auto& g) { g.play(sounds::catCue(c.id)); }), std::vector<std::string>{c.clip}) << c.id;
    }
    prefs_->setInt("sound", 1);
    EXPECT_TRUE(played([](auto& g) { g.play(sounds::catCue(7)); }).empty());
    const auto sent = events();
    // The two are the audible request for id 7 in the table and the muted one just above. The ids
    // that share catBonus add none.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "bonus_count=Vorla Mokel_Bônus Vorla Mokel"), 2)
        << "the event does not depend on the sound switch";
}

// The play screen's two prompt panels, as it hands them to the manager.
class Prompts : public Manager {
protected:
    // Both panels start hidden, so one that is seen later was shown by a prompt. The object names
    // matter: the tests find the panels by path, and watch() reads the child called Text.
    void SetUp() override {
        Manager::SetUp();
        bootToMenu();
        auto& screen = d().scene().createUi("FakePlay");
        auto& inter = screen.addUiChild("AdInter");
        inter.hide();
        auto& interText = inter.addUiChild("Text").add<platform::Label>("");
        auto& offer = screen.addUiChild("AdRewardedInter");
        offer.hide();
        auto& offerText = offer.addUiChild("Text").add<platform::Label>("");
        owner_ = &screen;
        gm().adInter = inter.handle();
        gm().adInterText = &interText;
        gm().adRewardedInter = offer.handle();
        gm().adRewardedInterText = &offerText;
    }
    // The panel's number each time it changes, with the time it changed at.
    std::vector<std::pair<std::string, double>> watch(const std::string& path, double seconds) {
        std::vector<std::pair<std::string, double>> seen;
        const double t0 = d().clock();
        // Each sample is taken before the step, so a number already visible after startSequence()
        // counts from time 0. Watching for 5.0 s makes 300 steps, and times are good to about one
        // frame, which the 0.05 s tolerances allow for.
        for (int i = 0; i < int(seconds * 60); ++i) {
            auto* o = d().find(path);
            if (o && o->isShown()) {
                const std::string t = o->find("Text")->get<platform::Label>()->text();
                // A number is added only when it differs from the last one seen, and a hidden
                // panel adds nothing. A label showing 3, 3, 2 gives two entries, each with the
                // time it first appeared.
                if (seen.empty() || seen.back().first != t) seen.push_back({t, d().clock() - t0});
            }
            runFor(1.0 / 60.0);
        }
        return seen;
    }
    // The screen that runs the prompt sequences. The scene owns it, so the pointer must not be
    // used once a test has destroyed the screen.
    platform::GameObject* owner_ = nullptr;
};

TEST_F(Prompts, InterstitialCountdownSlowFirstThenFaster) {
    ASSERT_TRUE(runFor(2.0, [&] { return gm().adsManager->HasInterstitial(); }));
    owner_->startSequence(gm().showAdInter());
    auto seen = watch("FakePlay/AdInter", 5.0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, "3");
    EXPECT_EQ(seen[3].first, "0");
    EXPECT_NEAR(seen[1].second - seen[0].second, 1.1, 0.05);
    EXPECT_FALSE(d().shown("FakePlay/AdInter"));
    EXPECT_TRUE(phone::ads::fullScreenShowing()) << "the ad follows the 0";
    // The first countdown leaves a shorter step behind for later ones: the 1.1 s gap measured
    // above becomes 0.7 s in the second prompt.
    EXPECT_FLOAT_EQ(gm().adWaitTime, 0.7f);
    phone::ads::closeFullScreen();

    runFor(1.0);
    owner_->startSequence(gm().showAdInter());
    seen = watch("FakePlay/AdInter", 4.0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[2].second - seen[1].second, 0.7, 0.05);
}

TEST_F(Prompts, OfferAcceptedByButtonByTimerOrDeclined) {
    struct Case {
        const char* name;
        int answer;  // 0 none, 1 decline, 2 accept (pressed during the first wait)
        const char* event;
        bool adShown;
    };
    const Case cases[] = {
        {"button", 2, "more_credits=inters_credit_click", true},
        {"timer", 0, "more_credits=inters_credit_timer", true},
        {"declined", 1, nullptr, false},
    };
    waitForAppInit();
    for (const Case& c : cases) {
        // An accepted offer uses up the held ad, so every round waits until one is there again;
        // without it the offer would be skipped.
        ASSERT_TRUE(runFor(5.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; })) << c.name;
        // Counting from here lets the checks below demand exactly one new event for an accepted
        // offer and none for a declined one.
        const auto before = events().size();
        owner_->startSequence(gm().showAdRewardedInter([](bool) {}));
        EXPECT_TRUE(d().shown("FakePlay/AdRewardedInter"));
        EXPECT_EQ(d().text("FakePlay/AdRewardedInter/Text"), "4");
        if (c.answer == 2) gm().OnAcceptRewardedInterstitialClick();
        if (c.answer == 1) gm().OnCancelRewardedInterstitialClick();
        // An answer is read when the first wait of about a second ends, so 1.2 s is enough.
        // Without one the offer shows 4, 3, 2, 1 and 0 for about a second each, roughly 5 s,
        // before it accepts by itself.
        runFor(c.answer ? 1.2 : 5.6);
        EXPECT_FALSE(d().shown("FakePlay/AdRewardedInter")) << c.name;
        EXPECT_EQ(gm().intersRewardedEnable, 0) << c.name;
        EXPECT_EQ(phone::ads::fullScreenShowing(), c.adShown) << c.name;
        const auto sent = events();
        if (c.event) {
            ASSERT_EQ(sent.size(), before + 1) << c.name;
            EXPECT_EQ(sent.back(), c.event);
        } else {
            EXPECT_EQ(sent.size(), before) << c.name;
        }
        // Watch the ad to its end: its reward asks for the next one.
        runFor(3.0);
        phone::ads::closeFullScreen();
        runFor(0.2);
    }
}

TEST_F(Prompts, OfferCountsFourToZero) {
    ASSERT_TRUE(runFor(5.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; }));
    owner_->startSequence(gm().showAdRewardedInter([](bool) {}));
    const auto seen = watch("FakePlay/AdRewardedInter", 6.0);
    std::vector<std::string> numbers;
    for (auto& s : seen) numbers.push_back(s.first);
    EXPECT_EQ(numbers, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
}

// An answer is stored by the button and read later by the sequence. If the sequence dies in
// between, the stored answer must not decide the next offer.
TEST_F(Prompts, AnAnswerLeftByAnOfferEndedEarlyIsNotTheNextOnes) {
    ASSERT_TRUE(runFor(5.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; }));
    owner_->startSequence(gm().showAdRewardedInter([](bool) {}));
    gm().OnCancelRewardedInterstitialClick();
    owner_->destroy();  // the player leaves before the offer reads the answer
    runFor(0.1);
    ASSERT_EQ(d().find("FakePlay"), nullptr);

    auto& next = d().scene().createUi("NextPlay");
    auto& offer = next.addUiChild("AdRewardedInter");
    auto& text = offer.addUiChild("Text").add<platform::Label>("");
    // The first panel went with its screen, so the manager needs the new panel and label before
    // the next offer starts.
    gm().adRewardedInter = offer.handle();
    gm().adRewardedInterText = &text;
    next.startSequence(gm().showAdRewardedInter([](bool) {}));
    // This passes the first wait, where a leftover decline would have hidden the panel. Going on
    // from 4 to 3 shows that the new offer found no answer.
    runFor(1.2);
    EXPECT_TRUE(d().shown("NextPlay/AdRewardedInter")) << "the new offer waits for its own answer";
    EXPECT_EQ(d().text("NextPlay/AdRewardedInter/Text"), "3");
}

TEST_F(Prompts, OnePromptAtATimeIsKnownUntilItEndsOrItsScreenGoes) {
    ASSERT_TRUE(runFor(5.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; }));
    EXPECT_FALSE(gm().promptShowing());
    owner_->startSequence(gm().showAdInter());
    EXPECT_TRUE(gm().promptShowing());
    runFor(5.0);
    EXPECT_FALSE(gm().promptShowing());
    phone::ads::closeFullScreen();

    owner_->startSequence(gm().showAdRewardedInter([](bool) {}));
    EXPECT_TRUE(gm().promptShowing());
    // The sequence is cut off before its own last step, so the prompt must stop counting as
    // showing because its screen is gone. Otherwise promptShowing() would stay true.
    owner_->destroy();
    runFor(0.1);
    EXPECT_FALSE(gm().promptShowing());

    // An offer that finds no ad shows nothing and is not counted.
    gm().adsManager->interstitialRewarded.reset();
    auto& other = d().scene().createUi("Other");
    other.startSequence(gm().showAdRewardedInter([](bool) {}));
    EXPECT_FALSE(gm().promptShowing());
}

TEST_F(Prompts, RewardReachesTheScreenWhileItIsThereAndTheEngineAlways) {
    waitForAppInit();
    struct Case {
        const char* name;
        bool leaveBeforeReward;
    } cases[] = {{"screen still open", false}, {"screen gone", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runFor(6.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; }));
        auto& screen = d().scene().createUi("OfferScreen");
        int screenCalls = 0;
        // The wrapper ties the reward to the screen's handle: while the screen exists its own
        // function is called, and once it is gone the manager adds the credit itself.
        auto callBack = gm().rewardThroughScreen(screen.handle(), [&screenCalls](bool rewarded) {
            if (rewarded) ++screenCalls;
        });
        const std::uint32_t before = gm().slot.data.credit;
        screen.startSequence(gm().showAdRewardedInter(callBack));
        gm().OnAcceptRewardedInterstitialClick();
        runFor(1.2);
        ASSERT_TRUE(phone::ads::fullScreenShowing());
        if (c.leaveBeforeReward) screen.destroy();
        // Taken after the offer was accepted, so the click event is already counted and only the
        // event of the reward itself can follow.
        const auto eventsBefore = events().size();
        runFor(6.0);  // the ad runs to its end: the reward comes
        phone::ads::closeFullScreen();
        runFor(0.2);
        if (c.leaveBeforeReward) {
            EXPECT_EQ(screenCalls, 0);
            EXPECT_EQ(gm().slot.data.credit, before + 4000);
            ASSERT_EQ(events().size(), eventsBefore + 1);
            EXPECT_EQ(events().back(), "more_credits=inters_credit_click_got");
            restart();  // credited and saved at once: a crash now loses nothing
            ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
            // After the restart the credit can only come from storage, so this proves that the
            // 4000 were saved and not just added in memory.
            EXPECT_EQ(gm().slot.data.credit, before + 4000);
        } else {
            EXPECT_EQ(screenCalls, 1) << "the screen credits it itself";
            // The function passed in only counts calls, so an unchanged credit shows that the
            // manager does not pay as well. Paying in both places would credit the player twice.
            EXPECT_EQ(gm().slot.data.credit, before);
            // The next round creates a screen with the same name, so this one has to go first.
            d().find("OfferScreen")->destroy();
            runFor(0.1);
        }
    }
}

TEST_F(Prompts, NoRewardedInterstitialHeldSkipsTheOffer) {
    // The offer looks for a held ad before it shows its panel, so an empty holder leaves the panel
    // hidden and a line in the log.
    gm().adsManager->interstitialRewarded.reset();
    owner_->startSequence(gm().showAdRewardedInter([](bool) {}));
    runFor(0.1);
    EXPECT_FALSE(d().shown("FakePlay/AdRewardedInter"));
    EXPECT_TRUE(logged("rewarded null"));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The clip's name must equal the name in the cue table, which catches a cue wired to another cue's
// clip. The reel and coin sources must hold their clips without this test having played them.
TEST_F(Manager, EveryCueReachesItsPlace) {
    bootToMenu();
    waitForCues();
    auto& g = gm();
    for (const sounds::CueInfo& cue : sounds::allCues()) {
        const platform::AudioClip& clip = g.clip(cue.cue);
        EXPECT_TRUE(clip.valid() && clip.seconds() > 0.0) << cue.name;
        EXPECT_EQ(clip.name(), cue.name);
    }
    EXPECT_EQ(g.spinPlayer->clip().name(), "spinPlayer");
    EXPECT_EQ(g.collectCoins->clip().name(), "collectCoins");
    // Fanfares grow with the prize.
    EXPECT_LT(g.clip(sounds::prizeCue(0)).seconds(), g.clip(sounds::prizeCue(7)).seconds());
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The three steps build on each other: InitReview() creates the manager, the request fills
// _playReviewInfo, and the launch uses that handle and clears it once the card has been answered.
TEST_F(Manager, SecondaryReviewPathKeepsTheHandleUntilLaunched) {
    bootToMenu();
    auto& g = gm();
    g.InitReview();
    ASSERT_NE(g._reviewManager, nullptr);
    d().find("m")->startSequence(g.requestReviewManager());
    ASSERT_TRUE(runFor(2.0, [&] { return g._playReviewInfo != nullptr; })) << "the request answers with a handle";

    d().find("m")->startSequence(g.launchReviewManager());
    platform::GameObject* notNow = nullptr;
    // The card appears some time after the launch, so the overlay and its button are looked up
    // afresh on each try. The button found last is kept for the tap below.
    ASSERT_TRUE(runFor(2.0, [&] {
        auto* layer = d().find("PhoneOverlay");
        notNow = layer ? layer->findDeep(phone::review::kNotNowButton) : nullptr;
        return notNow != nullptr && notNow->isShown();
    })) << "the rating card is on the screen";
    EXPECT_NE(g._playReviewInfo, nullptr) << "kept until the flow has finished";
    ASSERT_TRUE(d().tap(notNow->path()));
    EXPECT_TRUE(runFor(1.0, [&] { return g._playReviewInfo == nullptr; }));
}

}  // namespace
}  // namespace apptest
