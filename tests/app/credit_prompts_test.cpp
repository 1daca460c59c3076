// The credit prompts and the award screens on the real play screen in the running app: the
// not-enough-credits screen, the end-of-spin offer and the interstitial schedule, the reward,
// and the Sena and jackpot awards of forced spins, all on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "credits/ads_manager.h"
#include "platform/ui/label.h"
#include "platform/phone/ads_stand_in.h"
#include "play/g_manager.h"

namespace apptest {
namespace {

// No line or column wins on it: the reels alternate between {0, 1, 2} and {3, 5, 6}, so no three
// equal icons stand side by side, and no reel holds three of a kind.
constexpr std::array<const char*, 3> LOSING = {"03152", "15260", "26031"};

class PlayPrompts : public PlayRun {
protected:
    std::string path(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->path() : "";
    }
    bool shown(const std::string& name) { return d().shown(path(name)); }

    // Sets the credit the engine holds and shows it, as between two spins.
    void setCredit(std::uint32_t credit) {
        gm().slot.data.credit = credit;
        g().UpdateTexts();
    }
    // One spin of the given grid, presented to its end (the offers included).
    void spin(const std::array<const char*, 3>& grid = LOSING) {
        scriptGrid(grid);
        ASSERT_TRUE(tapNamed("SpinButton"));
        ASSERT_TRUE(g().presenting()) << "the spin was refused";
        ASSERT_TRUE(runFor(60.0, [&] { return !g().presenting(); }));
    }
    bool offerShown() { return shown("adRewardedInter"); }
    void waitForRewardedAd() {
        ASSERT_TRUE(runFor(6.0, [&] { return gm().adsManager->interstitialRewarded != nullptr; }));
    }
    // Opens the play screen and makes a presentation end at a credit of 1200: the offer is on.
    void lowCreditOffer() {
        openPlay();
        waitForAppInit();
        waitForRewardedAd();
        setCredit(1225);
        spin();
        ASSERT_TRUE(offerShown());
    }
};

TEST_F(PlayPrompts, NotEnoughCreditsScreenLeadsToTheStoreOrCloses) {
    openPlay();
    setCredit(10);
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_TRUE(shown("notEnoughCreditsScreen"));
    EXPECT_EQ(gm().slot.data.credit, 10u);
    EXPECT_EQ(text("CreditPlate"), "10");

    ASSERT_TRUE(tapNamed("No"));
    EXPECT_FALSE(shown("notEnoughCreditsScreen"));
    seconds(0.5);
    EXPECT_EQ(d().screen(), "Gameplay");
    EXPECT_EQ(gm().slot.data.credit, 10u);

    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(shown("notEnoughCreditsScreen"));
    ASSERT_TRUE(tapNamed("Yes"));
    EXPECT_TRUE(runFor(1.0, [&] { return d().screen() == "Store"; }));
    EXPECT_EQ(gm().slot.data.credit, 10u);
}

TEST_F(PlayPrompts, OfferComesAtACreditOf1200AndNotAt1201) {
    for (std::uint32_t after : {1200u, 1201u}) {
        SCOPED_TRACE(after);
        openPlay();
        waitForAppInit();
        waitForRewardedAd();
        setCredit(after + 25);  // a losing spin at 25 lines and bet 1 costs 25
        const auto before = events().size();
        spin();
        ASSERT_EQ(gm().slot.data.slotPrize, 0u);
        EXPECT_EQ(gm().slot.data.credit, after);
        const auto sent = events();
        const bool asked = std::find(sent.begin() + std::ptrdiff_t(before), sent.end(), "more_credits=inters_credit_ask") != sent.end();
        if (after == 1200) {
            EXPECT_TRUE(offerShown());
            EXPECT_EQ(text("adRewardedInterText"), "4");
            EXPECT_TRUE(asked);
        } else {
            EXPECT_FALSE(offerShown());
            EXPECT_FALSE(asked);
        }
        shutdown();
    }
}

TEST_F(PlayPrompts, WatchedOfferAddsCreditThatIsShownAndSurvivesARestart) {
    lowCreditOffer();
    ASSERT_TRUE(tapNamed("Accept"));
    ASSERT_TRUE(runFor(1.2, [&] { return !offerShown(); }));
    EXPECT_EQ(events().back(), "more_credits=inters_credit_click");
    ASSERT_TRUE(phone::ads::fullScreenShowing());
    ASSERT_TRUE(runFor(5.0, [&] { return gm().slot.data.credit == 5200u; })) << "the reward came";
    EXPECT_EQ(text("CreditPlate"), "5200");
    EXPECT_EQ(events().back(), "more_credits=inters_credit_click_got");
    EXPECT_FALSE(g().alreadyAskForCredit());
    phone::ads::closeFullScreen();

    restart();  // at once, before any spin could save it
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    EXPECT_EQ(gm().slot.data.credit, 5200u);
}

// Keys obey the same rules as taps: the offer lies over the spin button, so Space and Enter (a
// tap on spin) do nothing, and Back answers the offer as its "No, thanks" does.
TEST_F(PlayPrompts, KeysReachOnlyWhatATapWouldWhileTheOfferIsShown) {
    lowCreditOffer();
    const std::uint32_t hands = gm().slot.hands;
    const std::uint32_t credit = gm().slot.data.credit;
    for (const char* key : {"Space", "Return", "Keypad Enter"}) {
        d().pressKey(key);
        EXPECT_EQ(gm().slot.hands, hands) << key << " spun through the offer";
        EXPECT_FALSE(g().presenting()) << key;
        EXPECT_TRUE(offerShown()) << key;
    }
    const auto before = events();
    d().pressKey("Escape");
    ASSERT_TRUE(runFor(6.0, [&] { return !offerShown(); })) << d().screen();
    EXPECT_EQ(events().size(), before.size()) << "declined: no answer counted as accepted";
    runFor(6.0);  // longer than the countdown: it no longer runs
    EXPECT_FALSE(phone::ads::fullScreenShowing());
    EXPECT_EQ(gm().slot.data.credit, credit);
    EXPECT_EQ(d().screen(), "Gameplay");
    // With the offer gone, Space spins again.
    scriptGrid(LOSING);
    d().pressKey("Space");
    EXPECT_EQ(gm().slot.hands, hands + 1);
}

TEST_F(PlayPrompts, DeclinedOrTimedOutOfferReportsItsAnswer) {
    struct Case {
        const char* name;
        const char* press;    // nullptr: the countdown runs out
        const char* accepted;  // the accepted event, or nullptr for none
        bool adShown;
    } cases[] = {
        {"declined", "Decline", nullptr, false},
        {"timer", nullptr, "more_credits=inters_credit_timer", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lowCreditOffer();
        const auto before = events();
        if (c.press) {
            ASSERT_TRUE(tapNamed(c.press));
        }
        ASSERT_TRUE(runFor(6.0, [&] { return !offerShown(); }));
        const auto after = events();
        std::vector<std::string> added(after.begin() + std::ptrdiff_t(before.size()), after.end());
        if (c.accepted) {
            EXPECT_EQ(added, std::vector<std::string>{c.accepted});
        } else {
            EXPECT_TRUE(added.empty());
        }
        EXPECT_EQ(phone::ads::fullScreenShowing(), c.adShown);
        EXPECT_EQ(gm().intersRewardedEnable, 0);
        // Used up for this visit: a second low presentation makes no second offer.
        if (c.adShown) {
            runFor(3.0);  // watched to its end, then closed
            phone::ads::closeFullScreen();
            runFor(0.2);
        }
        spin();
        EXPECT_FALSE(offerShown());
        shutdown();
    }
}

TEST_F(PlayPrompts, ThirtyFirstPresentationCountsDownToTheInterstitial) {
    openPlay();
    // One line: no bad-luck prize interrupts the run of losing spins.
    gm().slot.data.lines = 1;
    g().UpdateTexts();
    seconds(1.0);
    gm().adsManager->interstitial.reset();  // so the schedule's own request shows
    for (int n = 1; n <= 30; ++n) {
        spin();
        if (n == 15) {
            EXPECT_EQ(gm().adsManager->interstitial, nullptr) << "not yet loaded after 15";
        }
        if (n == 16) {
            EXPECT_NE(gm().adsManager->interstitial, nullptr) << "requested at the end of the 16th (ad = 15)";
        }
        ASSERT_FALSE(shown("adInter")) << "presentation " << n;
    }
    ASSERT_TRUE(gm().adsManager->HasInterstitial());
    spin();
    std::vector<std::string> numbers;
    for (int i = 0; i < 6 * 60 && !phone::ads::fullScreenShowing(); ++i) {
        if (shown("adInter") && (numbers.empty() || numbers.back() != text("adInterText")))
            numbers.push_back(text("adInterText"));
        runFor(d().step());
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_TRUE(phone::ads::fullScreenShowing()) << "the interstitial follows the 0";
    EXPECT_FALSE(shown("adInter"));
}

TEST_F(PlayPrompts, OfferAndInterstitialDueTogetherShowOneAfterTheOther) {
    openPlay();
    waitForRewardedAd();
    gm().slot.data.lines = 1;
    setCredit(1201);  // one line at bet 1 costs 1
    g().setAd(30);  // this presentation is the 31st
    spin();
    EXPECT_TRUE(offerShown());
    EXPECT_FALSE(shown("adInter")) << "never two prompts at once";
    ASSERT_TRUE(tapNamed("Decline"));
    ASSERT_TRUE(runFor(1.5, [&] { return shown("adInter"); })) << "the countdown follows the declined offer";
    EXPECT_FALSE(offerShown());
}

TEST_F(PlayPrompts, RewardDuringACountJoinsTheCountAndNeverOvershoots) {
    openPlay();
    // Only line 2 (the top row) wins on it: 10 bets.
    scriptGrid({"41424", "12323", "32312"});
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runFor(5.0, [&] { return text("paidText") == "1"; })) << "the count has begun";
    const std::uint32_t shownBefore = g().shownCredit();
    g().RewardedInterstitialCallback(true);
    EXPECT_EQ(g().shownCredit(), shownBefore + 4000) << "the reward joins what is shown";
    // The rest of the count never takes the plate past the engine's credit.
    std::uint32_t highest = 0;
    ASSERT_TRUE(runFor(5.0, [&] {
        highest = std::max(highest, g().shownCredit());
        return !g().presenting();
    }));
    EXPECT_EQ(gm().slot.data.credit, 6000u - 25u + 10u + 4000u);
    EXPECT_LE(highest, gm().slot.data.credit);
    EXPECT_EQ(text("CreditPlate"), std::to_string(gm().slot.data.credit));
}

TEST_F(PlayPrompts, RewardResetsTheScheduleOnlyDownTo16) {
    openPlay();
    for (auto [before, after] : {std::pair{25, 16}, std::pair{5, 5}}) {
        g().setAd(before);
        const std::uint32_t credit = gm().slot.data.credit;
        g().RewardedInterstitialCallback(true);
        EXPECT_EQ(g().ad(), after);
        EXPECT_EQ(gm().slot.data.credit, credit + 4000);
        EXPECT_EQ(text("CreditPlate"), std::to_string(credit + 4000));
    }
    const std::uint32_t credit = gm().slot.data.credit;
    g().RewardedInterstitialCallback(false);
    EXPECT_EQ(gm().slot.data.credit, credit);
}

// --- the award screens on the real play screen ---------------------------------------------------

class PlayAwards : public PlayPrompts {
protected:
    // A spin at 25 lines and bet 2 that the engine makes win a jackpot and, when asked, the Sena.
    void forcedSpin(bool jackpot, bool sena) {
        gm().slot.data.bet = 2;
        // Five icon 9 would also start the dice game, which waits for the player's pick.
        gm().slot.USE_DICE = false;
        if (sena) {
            gm().slot.USE_SENA = true;
            gm().slot.data.senaMask = 0x1F;  // five of six covered: the forced draw completes it
            gm().slot.setDebugSena(true);
        }
        g().UpdateTexts();
        // Five jackpot icons across the top row: line 2 pays jackpot 1.
        if (jackpot) scriptGrid({"99999", "15260", "26031"});
        ASSERT_TRUE(tapNamed("SpinButton"));
        ASSERT_TRUE(g().presenting());
    }
    // The award screens in the order they were on screen, until the presentation ended.
    std::vector<std::string> awardsUntilTheEnd() {
        std::vector<std::string> seen;
        runFor(120.0, [&] {
            if (d().find("senaBonus") && d().find("JackpotBonus")) seen.push_back("both at once");
            for (const char* name : {"senaBonus", "JackpotBonus"}) {
                if (d().find(name) && (seen.empty() || seen.back() != name)) seen.push_back(name);
            }
            return !g().presenting();
        });
        return seen;
    }
};

TEST_F(PlayAwards, ForcedAwardsCountCloseThemselvesAndEndAtTheEnginesCredit) {
    struct Case {
        const char* name;
        bool jackpot, sena;
        std::vector<std::string> screens;
    } cases[] = {
        {"jackpot", true, false, {"JackpotBonus"}},
        {"Sena", false, true, {"senaBonus"}},
        {"both in one spin", true, true, {"senaBonus", "JackpotBonus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPlay();
        forcedSpin(c.jackpot, c.sena);
        engine::Slot& slot = gm().slot;
        EXPECT_EQ(slot.jackpotWon != 0, c.jackpot);
        EXPECT_EQ(slot.senaPrize, c.sena ? 20000u : 0u);
        EXPECT_EQ(awardsUntilTheEnd(), c.screens);
        EXPECT_FALSE(g().presenting()) << "the presentation ended without a tap";
        EXPECT_EQ(text("CreditPlate"), std::to_string(slot.data.credit));
        EXPECT_EQ(d().find("senaBonus"), nullptr);
        EXPECT_EQ(d().find("JackpotBonus"), nullptr);
        shutdown();
    }
}

TEST_F(PlayAwards, JackpotAwardCountsTheMetersUnitAndThePlateTheWholePrize) {
    openPlay();
    forcedSpin(true, false);
    const std::uint32_t won = gm().slot.jackpotWon;
    ASSERT_TRUE(runFor(10.0, [&] { return d().find("JackpotBonus") != nullptr; }));
    const std::uint32_t atOpen = g().shownCredit();
    // The count starts from the meters' unit: the first step of 1000 leaves a hundredth minus 1000.
    ASSERT_TRUE(runFor(2.0, [&] { return d().text("JackpotBonus/Frame/BonusText") != "0"; }));
    EXPECT_EQ(d().text("JackpotBonus/Frame/BonusText"), std::to_string(won / 100 - 1000));
    // The award closes itself; the plate has then gained the whole jackpot, not a hundredth.
    ASSERT_TRUE(runFor(20.0, [&] { return d().find("JackpotBonus") == nullptr; }));
    EXPECT_EQ(g().shownCredit(), atOpen + won);
    EXPECT_EQ(atOpen, gm().slot.lastSpin.creditBeforePrizes) << "the plate before this spin's prizes";
}

}  // namespace
}  // namespace apptest
