// The credits store screen: the daily credit and its countdown, the rewarded video, the gifts and
// a pack bought through the purchase stand-in.
#include "app_fixture.h"
#include "credits/ads_manager.h"
#include "credits/store.h"
#include "credits/store_screen.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/purchasing_stand_in.h"
#include "services/analytics.h"

namespace apptest {
namespace {

constexpr const char* kDaily = "Canvas/SafeArea/Free/DailyReward";
constexpr const char* kDailyText = "Canvas/SafeArea/Free/DailyReward/Text";
constexpr const char* kCredit = "Canvas/SafeArea/CreditPlate/Value";

// Builds the Portuguese wait label around an already formatted time, so a test that uses it needs
// a pt_BR locale in place before the game boots.
std::string waiting(const std::string& left) { return "AGUARDE " + left + "\nPARA MAIS CRÉDITOS"; }

// A unit appears once the wait reaches it, and the smaller ones then stay even at zero: 3600 gives
// "1h0m0s", not "1h". Seconds alone take "segs" instead of "s". Hours do not roll over into days,
// so 90061 = 25 * 3600 + 61 reads "25h1m1s". The last case is the largest 32-bit value: 1193046
// hours leave 1695 seconds, which are 28m15s.
TEST(SetToString, FormatsTheWait) {
    struct Case { std::uint32_t s; const char* text; };
    const Case cases[] = {{0, "0segs"},       {45, "45segs"},     {59, "59segs"},        {60, "1m0s"},
                          {725, "12m5s"},     {3599, "59m59s"},   {3600, "1h0m0s"},      {7199, "1h59m59s"},
                          {7200, "2h0m0s"},   {90061, "25h1m1s"}, {4294967295u, "1193046h28m15s"}};
    for (const Case& c : cases) EXPECT_EQ(credits::StoreScreen::setToString(c.s), c.text) << c.s;
}

class StoreRun : public AppRun {
protected:
    // A saved state whose last daily credit was `ago` seconds before now.
    void storeLastDaily(std::uint32_t ago, std::int32_t credit = 10000) {
        // These go into the preferences before the boot, because the game loads its saved state as
        // it starts.
        prefs_->setInt("PFLAGS", 1);
        prefs_->setInt("PCREDIT", credit);
        // Counted back from the test clock, not the real one, so the remaining wait is exact. The
        // wait is 7200 seconds: an `ago` of 7000 leaves 200, and 0 leaves the whole two hours,
        // which keeps the daily credit out of tests about other credits.
        prefs_->setInt("PLASTDAILY", std::int32_t(engine::Slot::toEpochTime(clock_.now()) - ago));
    }
    // Settings, locale and stored state have to be in place before this call, since it boots the
    // game. A failed ASSERT in here records the failure but returns only from this helper, not
    // from the test that called it.
    void openStore() {
        bootToMenu();
        waitForAppInit();
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
        ASSERT_TRUE(runFor(0.5, [&] { return d().screen() == "Store"; }));
        seconds(0.05);
    }
    // A control the phone's stand-ins drew on their overlay.
    platform::GameObject* overlayObject(const std::string& name) {
        // Answers null while there is no overlay or no such control on it, so a test can poll this
        // until the control appears.
        auto* layer = d().find("PhoneOverlay");
        return layer ? layer->findDeep(name) : nullptr;
    }
    // Matches the whole "name=value" text of an event. The count covers the run so far, so a test
    // compares running totals, not what its last press added.
    int count(const std::string& event) {
        auto sent = events();
        return int(std::count(sent.begin(), sent.end(), event));
    }
};

TEST_F(StoreRun, DailyCreditCountsDownOnceASecondAndIsRefusedUntilDue) {
    // Set before the boot because the expected texts from waiting() are in Portuguese.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    storeLastDaily(7000);
    openStore();
    EXPECT_EQ(d().text(kDailyText), waiting("3m20s"));
    seconds(1.0);
    EXPECT_EQ(d().text(kDailyText), waiting("3m19s"));
    seconds(1.0);
    EXPECT_EQ(d().text(kDailyText), waiting("3m18s"));

    // The tap itself succeeds, as the control still takes presses while the wait runs. The refusal
    // shows in the unchanged credit and the event that is not sent.
    ASSERT_TRUE(d().tap(kDaily));
    seconds(0.1);
    EXPECT_EQ(gm().slot.data.credit, 10000u) << "not due: nothing happens";
    EXPECT_EQ(count("more_credits=daily_free"), 0);

    // With the 2.1 seconds already run this makes 201.1, just past the 200 that were left, so the
    // label has changed to its ready text.
    seconds(199.0);
    EXPECT_EQ(d().text(kDailyText), "RESGATAR 2000\nCRÉDITOS AGORA");

    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap(kDaily));
    seconds(0.1);
    EXPECT_EQ(gm().slot.data.credit, 12000u);
    EXPECT_EQ(d().text(kCredit), "12000");
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"dailyRewardCollectClip"});
    EXPECT_EQ(count("more_credits=daily_free"), 1);
    // Claiming starts a new full wait from the moment of the claim.
    EXPECT_EQ(d().text(kDailyText), waiting("2h0m0s"));
    // Read with the game still running, so the value cannot come from a save made on leaving the
    // screen or shutting down.
    EXPECT_EQ(prefs_->getInt("PCREDIT", 0), 12000) << "the daily credit is saved at once";

    ASSERT_TRUE(d().tap(kDaily));  // right after: refused
    seconds(1.0);
    EXPECT_EQ(gm().slot.data.credit, 12000u);
    EXPECT_EQ(count("more_credits=daily_free"), 1);
    EXPECT_EQ(d().text(kDailyText), waiting("1h59m59s"));
}

// The countdown and the ready text read in the player's language like the rest of the screen;
// the Portuguese texts are the ones above.
TEST_F(StoreRun, TheDailyCreditLabelReadsInThePlayersLanguage) {
    // The two wait texts go around the formatted time. The time itself is not translated: "segs"
    // stands in all three languages.
    struct Case {
        const char* locale;
        const char* waitBefore;
        const char* waitAfter;
        const char* ready;
        const char* title;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "WAIT ", "\nFOR MORE CREDITS", "CLAIM 2000\nCREDITS NOW", "Credits"},
        {"pt_BR.UTF-8", "AGUARDE ", "\nPARA MAIS CRÉDITOS", "RESGATAR 2000\nCRÉDITOS AGORA", "Créditos"},
        {"es_ES.UTF-8", "ESPERA ", "\nPARA MÁS CRÉDITOS", "RECLAMA 2000\nCRÉDITOS AHORA", "Créditos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        setenv("LC_ALL", c.locale, 1);
        // Stored afresh in each round because the clock has moved on since the last one. 7198
        // leaves 2 seconds: the label reads "2segs", then "1segs" a second later, and two more
        // seconds take it past zero to the ready text.
        storeLastDaily(7198);
        openStore();
        EXPECT_EQ(d().text("Canvas/SafeArea/Title"), c.title);
        EXPECT_EQ(d().text(kDailyText), std::string(c.waitBefore) + "2segs" + c.waitAfter);
        seconds(1.0);
        EXPECT_EQ(d().text(kDailyText), std::string(c.waitBefore) + "1segs" + c.waitAfter);
        seconds(2.0);
        EXPECT_EQ(d().text(kDailyText), c.ready);
        // Ends this run so that the next round boots anew under its own locale.
        shutdown();
    }
}

TEST_F(StoreRun, HidesTheBannerAndGoesBackToTheMenu) {
    openStore();
    auto* ads = d().find("m")->get<credits::AdsManager>();
    EXPECT_FALSE(ads->bannerShown);
    // Drops the cue of the press that opened the store, so that only the Back button's cue is left
    // to compare.
    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Back"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "MainMenu");
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"buttonClick"});
}

TEST_F(StoreRun, WatchingTheVideoAddsFourThousand) {
    storeLastDaily(0, 500);
    openStore();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Free/WatchVideo"));  // before it has loaded: only the click
    seconds(0.1);
    EXPECT_FALSE(phone::ads::fullScreenShowing());
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    // The pointer is tested first because the screen may not hold a video yet while this polls.
    ASSERT_TRUE(runFor(2.0, [&] { return screen->rewardedAd && screen->rewardedAd->isLoaded(); }));
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Free/WatchVideo"));
    ASSERT_TRUE(runFor(1.0, [] { return phone::ads::fullScreenShowing(); }));
    runFor(2.5);  // watched to its end
    phone::ads::closeFullScreen();
    seconds(0.2);
    EXPECT_EQ(gm().slot.data.credit, 4500u);
    EXPECT_EQ(d().text(kCredit), "4500");
    // A press counts as a click whether or not a video was ready: one came before loading and one
    // after. The reward event is sent just once, for the video that was watched.
    EXPECT_EQ(count("more_credits=video_reward_click"), 2);
    EXPECT_EQ(count("more_credits=video_reward_got"), 1);
    EXPECT_TRUE(logged("HandleRewardedAdRewarded event received for "));
    // A new video is on its way for the next press.
    EXPECT_TRUE(runFor(2.0, [&] { return screen->rewardedAd->isLoaded(); }));
}

// A video closed before its end grants nothing, and the next press of the control plays the
// next video: the screen loads one whenever a video goes.
TEST_F(StoreRun, AVideoClosedEarlyIsFollowedByTheNextOne) {
    storeLastDaily(0, 500);
    openStore();
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    // The second round can pass only if closing the first video early led to another being loaded,
    // since it waits for a loaded video and shows it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(runFor(2.0, [&] { return screen->rewardedAd && screen->rewardedAd->isLoaded(); }));
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Free/WatchVideo"));
        ASSERT_TRUE(runFor(1.0, [] { return phone::ads::fullScreenShowing(); }));
        seconds(0.5);  // closed well before its end
        phone::ads::closeFullScreen();
        seconds(0.2);
        EXPECT_FALSE(phone::ads::fullScreenShowing());
    }
    EXPECT_EQ(gm().slot.data.credit, 500u);
    EXPECT_EQ(count("more_credits=video_reward_got"), 0);
    ASSERT_TRUE(runFor(2.0, [&] { return screen->rewardedAd->isLoaded(); }));
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Free/WatchVideo"));
    ASSERT_TRUE(runFor(1.0, [] { return phone::ads::fullScreenShowing(); }));
    runFor(2.5);  // this one to its end
    phone::ads::closeFullScreen();
    seconds(0.2);
    // Three videos were shown but only the last ran to its end, so 500 grows by a single 4000.
    EXPECT_EQ(gm().slot.data.credit, 4500u);
}

// A video that does not load is asked for again after a pause, so the control works once ads
// come back while the screen is open.
TEST_F(StoreRun, AVideoThatDidNotLoadIsAskedForAgainAfterAPause) {
    storeLastDaily(0, 500);
    phoneSettings.ads.fillRate = 0.0;
    openStore();
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    seconds(1.0);
    EXPECT_TRUE(logged("Store video did not load"));
    EXPECT_FALSE(screen->rewardedAd->isLoaded());
    phone::ads::AdsSettings ads = phone().ads().settings();
    ads.fillRate = 1.0;
    phone().ads().setSettings(ads);  // the network is back
    // About 26 seconds after the screen opened there must still be no video, and one must arrive
    // within the 10 after that. A change to the retry pause has to stay inside this window or move
    // these numbers.
    seconds(25.0);
    EXPECT_FALSE(screen->rewardedAd->isLoaded()) << "not before the pause";
    EXPECT_TRUE(runFor(10.0, [&] { return screen->rewardedAd->isLoaded(); }));
}

// Calls the reward handler directly, with no video shown, to check how amounts are written: whole
// numbers without a decimal point, fractions as they are, and 1234567 with all its digits instead
// of the six a stream prints by default.
TEST_F(StoreRun, RewardLineCarriesTheAmountInFull) {
    struct Case { double amount; const char* line; };
    const Case cases[] = {
        {10.0, "HandleRewardedAdRewarded event received for 10 coins"},
        {2.5, "HandleRewardedAdRewarded event received for 2.5 coins"},
        {1234567.0, "HandleRewardedAdRewarded event received for 1234567 coins"},
        {0.1, "HandleRewardedAdRewarded event received for 0.1 coins"},
    };
    storeLastDaily(0, 0);
    openStore();
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    std::uint32_t credit = gm().slot.data.credit;
    for (const Case& c : cases) {
        screen->HandleUserEarnedReward(phone::ads::Reward{"coins", c.amount});
        // The reward line has to be the last thing the handler logs, as only the final line is
        // compared.
        EXPECT_EQ(log_.lines().back(), c.line);
        credit += 4000;  // whatever the ad says it is worth
        EXPECT_EQ(gm().slot.data.credit, credit) << c.amount;
    }
}

TEST_F(StoreRun, AVideoThatFailsToShowIsReportedAndReplaced) {
    storeLastDaily(0, 500);
    // The video still loads with this setting and fails only when it is to be shown, so the wait
    // for a loaded video below succeeds.
    phoneSettings.ads.failPresent = true;
    openStore();
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    ASSERT_TRUE(runFor(2.0, [&] { return screen->rewardedAd && screen->rewardedAd->isLoaded(); }));
    // Kept only to compare addresses later. The screen replaces its video after the failure, so
    // this must not be dereferenced from then on.
    const auto* failed = screen->rewardedAd.get();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Free/WatchVideo"));
    seconds(0.5);
    EXPECT_EQ(count("more_credits=video_reward_fail"), 1);
    EXPECT_NE(screen->rewardedAd.get(), failed) << "a new video was requested";
    EXPECT_EQ(gm().slot.data.credit, 500u);
}

TEST_F(StoreRun, GiftsAddTheirFixedAmounts) {
    storeLastDaily(0, 0);
    openStore();
    auto* screen = d().find("Canvas")->get<credits::StoreScreen>();
    screen->Givecredit1_Reward();
    screen->Givecredit2_Reward();
    screen->Givecredit3_Reward();
    screen->Givecredit4_Reward();
    screen->Givecredit5_Reward();
    // Starting from 0, the five gifts together come to 1100000. No time runs between the calls and
    // the checks, so both the credit and its plate must be up to date when the calls return.
    EXPECT_EQ(gm().slot.data.credit, 1100000u);
    EXPECT_EQ(d().text(kCredit), "1100000");
}

TEST_F(StoreRun, PackFourAddsHundredFiftyThousandThatSurvivesARestart) {
    storeLastDaily(0, 1000);
    openStore();
    // The price label and the purchase both need the store to have finished its set-up, which
    // takes some time after the screen opens.
    ASSERT_TRUE(runFor(2.0, [] { return credits::Store::IsInitialized(); }));
    EXPECT_EQ(d().text("Canvas/SafeArea/Packs/Pack4/Text"), "R$ 22.99") << "in English, as the store lists it";

    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Packs/Pack4"));  // pack index 3
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"buttonClick"});
    // The purchase waits for the player's confirmation on the phone overlay. The credit arrives
    // only after the buy button there is pressed, and then 1000 + 150000 makes 151000.
    ASSERT_TRUE(runFor(1.0, [&] { return overlayObject(phone::purchasing::kBuyButton) != nullptr; }));
    ASSERT_TRUE(d().tap(overlayObject(phone::purchasing::kBuyButton)->path()));
    ASSERT_TRUE(runFor(2.0, [&] { return gm().slot.data.credit == 151000u; }));
    seconds(0.05);
    EXPECT_EQ(d().text(kCredit), "151000");
    EXPECT_TRUE(logged("COMPROU 150.000 CRÉDITOS!"));

    // The new run has only the stored preferences to read the credit from, so the menu's plate
    // shows whether the purchase was saved.
    restart();
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    seconds(0.05);
    EXPECT_EQ(d().text("Canvas/SafeArea/CreditPlate/Value"), "151000");
}

}  // namespace
}  // namespace apptest
